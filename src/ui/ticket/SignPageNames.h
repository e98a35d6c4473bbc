#pragma once
// The object names of the sign page. Tests find the controls by these names and stored files refer
// to some, so each is spelled here once and used by its constant.
#include <QString>

namespace SignPageNames {
inline const QString Page = QStringLiteral("TabItemSign");
inline const QString Title = QStringLiteral("LabelSign");
inline const QString Back = QStringLiteral("SBSignTerug");
inline const QString Ok = QStringLiteral("SBSignOK");
inline const QString ClientSignature = QStringLiteral("TMSFMXSignatureCapture1");
inline const QString MechanicSignature = QStringLiteral("TMSFMXSignatureCapture2");
inline const QString ClearClientSignature = QStringLiteral("SBClearSign");
inline const QString ClearMechanicSignature = QStringLiteral("SBClearSign2");
inline const QString RemarksLabel = QStringLiteral("LabelOpmerkingen");
inline const QString RemarksMemo = QStringLiteral("MemoOpmerkingen");
inline const QString RemarksLines = QStringLiteral("LabelRegelsOpmerkingen");
} // namespace SignPageNames
