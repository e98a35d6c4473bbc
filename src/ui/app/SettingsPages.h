#pragma once
#include "core/session/ConfigForm.h"

#include <QObject>
#include <functional>

class PageHost;
class Session;
class AppPage;
class ItemList;
class ListItem;
class ToggleSwitch;
class NumberStepper;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

// The settings page TabItemConfig with its four tabs.
class ConfigPage : public QObject {
    Q_OBJECT
public:
    explicit ConfigPage(PageHost& w);
    AppPage* page() const { return m_page; }

    void OpenSettings();
    void ConfirmSettings();
    void CancelSettings();
    void MaxUsedLinesChanged();
    void MaxNeededLinesChanged();

    // What the controls hold now, typed numbers included.
    ConfigValues ControlValues() const;

signals:
    // The interface is to be drawn at this scale: a step of the scale, or the stored scale again
    // when the page is left without confirming.
    void ScaleChanged(double scale);
    // The page was confirmed: the parts items of the menus follow the maxima.
    void PartsLinesChanged();

private:
    void build();
    ItemList* addTab(const QString& name, const QString& caption);
    ListItem* addRow(ItemList* list, const QString& name, const QString& design, QWidget* editor);
    void MailTextChanged();

    PageHost& m_w;
    Session& m_g;
    AppPage* m_page = nullptr;
    QTabWidget* m_tabs = nullptr;
    NumberStepper *m_scale = nullptr, *m_unit = nullptr, *m_ticketNumber = nullptr, *m_maxUsedLines = nullptr, *m_maxNeededLines = nullptr;
    NumberStepper *m_workRate = nullptr, *m_overtimeRate = nullptr, *m_travelRate = nullptr, *m_distanceRate = nullptr, *m_vatPercentage = nullptr;
    NumberStepper* m_port = nullptr;
    QCheckBox *m_renumberTickets = nullptr, *m_useMailApp = nullptr, *m_startTls = nullptr;
    ToggleSwitch* m_autoAmounts = nullptr;
    QLineEdit *m_mechanicName = nullptr, *m_email = nullptr, *m_smtp = nullptr, *m_user = nullptr, *m_password = nullptr, *m_reply = nullptr;
    QLineEdit *m_currency = nullptr, *m_distanceUnit = nullptr;
    QPlainTextEdit* m_mailText = nullptr;
    QRadioButton *m_pricesEx = nullptr, *m_pricesInc = nullptr;
    QComboBox* m_lang = nullptr;
    bool m_filling = false;
};

// The company page TabItemPro.
class CompanyPage : public QObject {
    Q_OBJECT
public:
    explicit CompanyPage(PageHost& w);
    AppPage* page() const { return m_page; }

    void OpenCompany();
    void ConfirmCompany();
    void CancelCompany();
    void OfferLogoFile();
    void PickLogoFile();
    void TestConnection();
    // Shows the current logo in ImageLogopro.
    void ShowLogo();

    CompanyValues ControlValues() const;

    // The platform's file-open dialog: the chosen file, or an empty text when the user
    // cancelled. Starts in the folder given. Tests replace it.
    std::function<QString(const QString& startFolder)> ChooseLogoFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageHost& m_w;
    Session& m_g;
    AppPage* m_page = nullptr;
    QLabel* m_logo = nullptr;
    QLineEdit *m_companyName = nullptr, *m_footerTop = nullptr, *m_footerMiddle = nullptr, *m_footerBottom = nullptr;
    QLineEdit *m_cloudUser = nullptr, *m_cloudPassword = nullptr, *m_server = nullptr, *m_ca = nullptr;
    QCheckBox* m_tls = nullptr;
};

// The About page TabItemAbout.
class AboutPage : public QObject {
    Q_OBJECT
public:
    explicit AboutPage(PageHost& w);
    AppPage* page() const { return m_page; }

    void OpenAbout();
    void CloseAbout();
    void OpenReview();
    void OpenFacebook();
    void OpenSite();

private:
    PageHost& m_w;
    Session& m_g;
    AppPage* m_page = nullptr;
    QLabel *m_introText = nullptr, *m_versionText = nullptr;
    ItemList* m_links = nullptr;
};
