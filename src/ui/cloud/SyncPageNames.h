#pragma once
// The object names of the sync page: the sync slots and the state of the exchange. Tests find the
// controls by these names and stored files refer to some, so each is spelled here once and used by
// its constant.
#include <QString>

namespace SyncPageNames {
inline const QString Page = QStringLiteral("TabItemSync");
inline const QString Title = QStringLiteral("TabItemSyncTitle");
inline const QString Back = QStringLiteral("SBSyncTerug");
inline const QString Ok = QStringLiteral("SBSyncOK");
inline const QString List = QStringLiteral("ListBoxSync");

// A slot's row, edit and check box: these followed by the slot's number
inline const QString SlotItemPrefix = QStringLiteral("ListBoxSyncItem");
inline const QString SlotEditPrefix = QStringLiteral("EditSync");
inline const QString SlotCheckPrefix = QStringLiteral("CheckBoxSync");
inline const QString Waiting = QStringLiteral("LabelSyncWachtend");
inline const QString LastExchange = QStringLiteral("LabelSyncLaatste");
inline const QString LastError = QStringLiteral("LabelSyncFout");
} // namespace SyncPageNames
