#pragma once
// The object names of the report page. Tests find the controls by these names and stored files
// refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace ReportPageNames {
inline const QString Page = QStringLiteral("TabItemRapport");
inline const QString Title = QStringLiteral("LabelRapport");
inline const QString Back = QStringLiteral("SBRapportTerug");
inline const QString Pdf = QStringLiteral("SBRapportPDF");
inline const QString Periods = QStringLiteral("TabBarPeriode");
inline const QString ThisWeekTab = QStringLiteral("TabRapportWeek");
inline const QString ThisMonthTab = QStringLiteral("TabRapportMaand");
inline const QString LastMonthTab = QStringLiteral("TabRapportVorigeMaand");
inline const QString RangeTab = QStringLiteral("TabRapportPeriode");
inline const QString FromLabel = QStringLiteral("LabelRapportVan");
inline const QString ToLabel = QStringLiteral("LabelRapportTot");
inline const QString FromDate = QStringLiteral("DateEditVan");
inline const QString ToDate = QStringLiteral("DateEditTot");
inline const QString Totals = QStringLiteral("LabelRapportTotalen");
inline const QString Chart = QStringLiteral("ChartRapport");
inline const QString Table = QStringLiteral("GridRapport");
} // namespace ReportPageNames
