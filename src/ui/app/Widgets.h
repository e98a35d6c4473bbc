#pragma once
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

class Jargon;
class QVBoxLayout;
class QHBoxLayout;

// Shows a caption of Jargon in a label or button and follows its changes, so that terms and
// languages reach every widget that shows them.
void BindCaption(Jargon& jargon, QLabel* label, const QString& name, const QString& designText);
void BindCaption(Jargon& jargon, QAbstractButton* button, const QString& name, const QString& designText);

// A flat tool-bar button with a large hit target.
class FlatButton : public QToolButton {
    Q_OBJECT
public:
    FlatButton(const QString& objectName, const QString& text, QWidget* parent = nullptr);
};

// One row of a phone-style list: icon, caption on the left, detail text on the right and a
// chevron when it leads somewhere. A long press (finger or mouse) or a two-finger tap reports
// longPressed, which opens the term editor for captions that carry a term.
class ListItem : public QAbstractButton {
    Q_OBJECT
public:
    ListItem(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& text);
    QString detail() const { return m_detail; }
    void setDetail(const QString& text);
    void setIconName(const QString& resource);
    void setChevron(bool on) { m_chevron = on; update(); }
    // An editor widget shown on the right instead of the detail text (edits, switches).
    void setEditor(QWidget* editor);
    QWidget* editor() const { return m_editor; }
    // A header row: caption only, shaded, not clickable.
    void setHeader(bool on);
    // Where the editor begins, as a fraction of the row's width (0: right after the caption).
    // Rows of one list that share it line their editors up in one column.
    void setEditorStart(double fraction);
    // The caption's colour, for rows that act like a link.
    void setCaptionColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void longPressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool event(QEvent*) override;

private:
    void layoutEditor();
    QString m_detail;
    QIcon m_icon;
    bool m_chevron = true;
    bool m_header = false;
    bool m_longFired = false;
    QColor m_captionColor;
    double m_editorStart = 0;
    QPointer<QWidget> m_editor;
    QTimer m_longPress;
};

// A vertical list of ListItem rows.
class ItemList : public QWidget {
    Q_OBJECT
public:
    explicit ItemList(const QString& objectName, QWidget* parent = nullptr);
    ListItem* addItem(const QString& objectName, const QString& caption);
    ListItem* addHeader(const QString& objectName, const QString& caption);
    void addWidget(QWidget* w);
    void addStretch();
    ListItem* item(const QString& objectName) const;

signals:
    // A click anywhere on the list, also between items.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QVBoxLayout* m_layout;
};

// The top bar of a page: back button on the left, title in the middle, OK on the right.
class TopBar : public QWidget {
    Q_OBJECT
public:
    explicit TopBar(const QString& objectName, QWidget* parent = nullptr);
    QLabel* title() const { return m_title; }
    FlatButton* addLeft(const QString& objectName, const QString& text);
    FlatButton* addRight(const QString& objectName, const QString& text);

private:
    QHBoxLayout* m_left;
    QHBoxLayout* m_right;
    QLabel* m_title;
};

// A full-window page of the page stack: top bar, body and an optional bottom bar.
class AppPage : public QWidget {
    Q_OBJECT
public:
    AppPage(const QString& objectName, QWidget* parent = nullptr);
    TopBar* topBar() const { return m_top; }
    QWidget* body() const { return m_body; }
    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }
    // The bottom bar, created on first use.
    QHBoxLayout* bottomBar();
    FlatButton* addBottomButton(const QString& objectName, const QString& text);

private:
    TopBar* m_top;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QWidget* m_bottom = nullptr;
    QHBoxLayout* m_bottomLayout = nullptr;
};

// The look of the whole interface at a scale factor (INST/schaal): sizes and fonts grow with it.
QString AppStyleSheet(double scale);
