#pragma once
#include <QObject>

class ChoicePopup;
class Session;
class FlatButton;
class OverviewPage;
class PageHost;

// The overview's export button ("Export", SBExportKV) with its choice of CSV or XLSX: the
// selected tickets ("Alles" selects every one) go to a spreadsheet in the documents folder.
// Built with the overview it belongs to.
class OverviewExport : public QObject {
    Q_OBJECT
public:
    OverviewExport(PageHost& w, OverviewPage& overview);

    ChoicePopup* exportChoice() const { return m_exportChoice; } // PopupExport
    FlatButton* exportButton() const { return m_export; }

    // SBExportKV: the choice of format for the selection, or a message when nothing is selected.
    void OfferExport();
    void ExportSelection(bool xlsx);

private:
    Session& m_g;
    OverviewPage& m_overview;
    ChoicePopup* m_exportChoice = nullptr;
    FlatButton* m_export = nullptr;
};
