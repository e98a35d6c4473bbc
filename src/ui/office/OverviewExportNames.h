#pragma once
// The object names of the export of the overview: its button and its choice of format. Tests find
// the controls by these names and stored files refer to some, so each is spelled here once and used
// by its constant.
#include <QString>

namespace OverviewExportNames {
inline const QString Export = QStringLiteral("SBExportKV");
inline const QString Choice = QStringLiteral("PopupExport");
inline const QString CsvItem = QStringLiteral("ListBoxItemExportCSV");
inline const QString XlsxItem = QStringLiteral("ListBoxItemExportXLSX");
} // namespace OverviewExportNames
