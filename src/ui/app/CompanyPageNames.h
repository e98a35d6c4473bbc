#pragma once
// The object names of the company page: logo, company name, document footers and the cloud account.
// Tests find the controls by these names and stored files refer to some, so each is spelled here
// once and used by its constant.
#include <QString>

namespace CompanyPageNames {
inline const QString Page = QStringLiteral("TabItemPro");
inline const QString Title = QStringLiteral("LabelPro");
inline const QString Back = QStringLiteral("SBProTerug");
inline const QString Ok = QStringLiteral("SBProOK");
inline const QString List = QStringLiteral("ListBoxPro");
inline const QString LogoItem = QStringLiteral("ListBoxItemLogo");
inline const QString Logo = QStringLiteral("ImageLogopro");
inline const QString LogoPreviewItem = QStringLiteral("ListBoxItemLogoPreview");
inline const QString CompanyNameEdit = QStringLiteral("EditBedrijf");
inline const QString CompanyNameItem = QStringLiteral("ListBoxItemBedrijf");
inline const QString FootersHeader = QStringLiteral("ListBoxItemFooters");
inline const QString FooterTopEdit = QStringLiteral("EditFooter1");
inline const QString FooterMiddleEdit = QStringLiteral("EditFooter2");
inline const QString FooterBottomEdit = QStringLiteral("EditFooter3");
inline const QString FooterEditsItem = QStringLiteral("ListBoxItemFooterEdits");
inline const QString SyncHeader = QStringLiteral("ListBoxItem47");
inline const QString CloudUserEdit = QStringLiteral("EditGebruiker");
inline const QString CloudUserItem = QStringLiteral("ListBoxItemCloudUser");
inline const QString CloudPasswordEdit = QStringLiteral("Editwachtwoord");
inline const QString CloudPasswordItem = QStringLiteral("ListBoxItemCloudWW");
inline const QString ServerEdit = QStringLiteral("EditServer");
inline const QString ServerItem = QStringLiteral("ListBoxItemCloudServer");
inline const QString TlsCheck = QStringLiteral("CheckBoxTLS");
inline const QString TlsItem = QStringLiteral("ListBoxItemCloudTLS");
inline const QString CaEdit = QStringLiteral("EditCA");
inline const QString CaItem = QStringLiteral("ListBoxItemCloudCA");
} // namespace CompanyPageNames
