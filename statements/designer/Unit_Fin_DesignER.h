#pragma once

// The page designer (TForm_Fin_DesignER): one statement page on a white A4 sheet in a graphics view, its
// titles, value boxes and lines as the page's drawing items (Unit_Fin_Controls). View mode shows the page
// with its amounts (F5 computes them); design mode edits it: new titles and value boxes at the placement
// mark, lines drawn with the six line tools, band selection, moving, our own sizing handle at a selected
// element's corner (or Shift and drag), alignment, equal sizes, groups (one member selects its group),
// fonts, the year flag, delete, the properties dialog, undo and redo, the clipboard and saving
// (Unit_Fin_DesignHistory). A save reloads the page in this window; leaving design mode, closing or F11
// ask to save first, and Cancel keeps the window and its changes as they are.

#include "designer/Unit_Fin_DesignHistory.h"
#include "designer/Unit_Fin_StyleCodes.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QToolBar;
class TFin_Evaluation;
class TFin_DesignScene;
class TFin_GridDots;
class TFin_Ruler;

class TForm_Fin_DesignER : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_DesignER(int pageId, bool showWarning = false, QWidget *parent = nullptr);
    ~TForm_Fin_DesignER() override;
    static void ShowForm(int pageId, bool showWarning, QWidget *parent = nullptr);

    int Page_ID = 0;
    int Report_ID = 0;
    bool IsChangeDesign = false;
    TDesignHistory History;
    QFont DefaultFont;
    int DefaultFontColor = 0;
    QString Page_Orientation;
    QString ReportTitle; // the page's title as shown
    QSizeF SheetSize;

    QGraphicsScene *scene() const;
    QGraphicsView *View;
    QGraphicsRectItem *Sheet;
    QLabel *Label_PageNo, *Label_ReportTitle, *StatusBar1, *LabelHint;
    QToolBar *ToolBarDesignMode, *ToolBarHistory;
    TFin_Ruler *RulerTop, *RulerLeft;
    // The snap grid: its dots' spacing, shown over the sheet in design mode while the grid is on.
    QGroupBox *GroupBoxGrid;
    QSpinBox *SpinEditGrid;
    QCheckBox *CheckBoxSnapToGrid;
    TFin_GridDots *GridDots;

    QAction *Action_Exit, *Action_Print, *Action_RefreshComponents, *Action_Save, *Action_DesignMode;
    QAction *Action_Label, *Action_Formula, *Action_FormulaX, *Action_DefaultFont, *Action_ChangeAllFonts;
    QAction *Action_1LineH, *Action_1LineV, *Action_1Box, *Action_2LineH, *Action_2LineV, *Action_2Box;
    QAction *Action_SetGroup, *Action_RemoveGroup, *Action_SetTopAlign, *Action_SetBottomAlign,
        *Action_SetLeftAlign, *Action_SetRightAlign, *Action_SetWidth, *Action_SetHeight,
        *Action_SetWidthHeight;
    QAction *Action_DeleteSelected, *Action_DelComponent, *Action_Undo, *Action_Redo, *Action_Copy, *Action_Cut, *Action_Paste;
    QAction *Action_SetCompYear, *Action_UnSetCompYear, *Action_SelectAll, *Action_Properties,
        *Action_FontTune;
    QAction *Action_Collection, *Action_Efsha, *Action_Report6020, *Action_Grid, *Action_Edit;
    // The colour legend (F1), the fiscal years of the element, the placement mark removed; the page reopened
    // and every element deleted stay hidden (F5 and the selection's delete serve).
    QAction *Action_GuidMAP, *Action_FiscalYear, *Action_DelerePin, *Action_Refresh, *Action_DeleteAll;

    // The element's fiscal years, unless fFinFiscalYearRefusal refuses them.
    void Action_FiscalYearExecute();
    void Action_DeleteAllExecute();

    bool fDesignMode() const { return m_designMode; }
    // Switches between design and view mode; leaving design mode saves first (false when the user
    // cancelled, design mode then stays).
    bool pSetDesignMode(bool design);

    // The placement mark where new titles and value boxes go (sheet coordinates).
    void pSetPin(const QPointF &point);
    bool fHasPin() const { return m_hasPin; }
    QPointF fPin() const { return m_pin; }

    // New elements, each a history entry; the new element's (temporary) key, 0 when nothing was made.
    qint64 CreateLabelProc(qreal right, qreal top, const QString &caption, qint64 group = 0);
    qint64 CreatePanelProc(qreal left, qreal top, const QString &hint, qint64 group = 0);
    qint64 CreateLineProc(qreal left, qreal top, TLineStyle style, const QSizeF &size, qint64 group = 0);
    // The text typed at the placement mark for a title ("NL"), a value box ("NP") or a value box between
    // parentheses ("NF"); the mark then moves down for the next row (not after "NF").
    void pCommitTyped(const QString &mode, const QString &text);

    // The selected elements in the order they were selected; selects these.
    QList<qint64> fSelected() const { return m_selectionOrder; }
    void pSelect(const QList<qint64> &ids);
    // The element the mouse went down on (0 for the sheet), and the element the commands of one element
    // act on: that one while selected, else the only one selected.
    void pPressed(const QPointF &point, qint64 id);
    qint64 fCurrentElement() const;
    // Moves or sizes an element as a history step.
    void pSetGeometry(qint64 id, const QRect &rect);
    // The spacing moves and sizes snap to: the grid's while snapping is on, else 0.
    int fSnapSize() const;
    // The first selected title's text or value box's name in an editor on the sheet; the text typed there
    // (false when nothing changed: an empty title, a line, no element).
    void pEditText();
    bool pCommitEdit(qint64 id, const QString &text);
    // The element's record as the sheet shows it.
    std::optional<TComponentData> fElement(qint64 id) const { return History.fState(id); }
    QGraphicsItem *fItem(qint64 id) const { return m_items.value(id); }

    void AlignSelected(Qt::Edge edge);
    void SameSizeSelected(bool width, bool height);
    void pSetGroup(bool group);
    void pSetCompareYear(bool compareYear);
    void pDeleteSelected();
    void pUndo();
    void pRedo();
    void pCopy(bool cut);
    void pPaste();
    void pApplyFont(const QList<qint64> &ids, const QFont &font, int colour);
    // A table at the placement mark from the collection dialog's layout: columns from the mark leftwards,
    // each as wide as its widest element, all in one new group; the elements made.
    QList<qint64> pCreateCollection(const struct TCollectionLayout &layout);
    // Note disclosure of the one selected value box (Unit_Fin_Disclosure); the new page's key, 0 when
    // nothing was done.
    int pDisclose(bool openPage = true);

    // Saves the changes after the save question (Yes saves, No drops them, Cancel: false, nothing
    // happens); without ask it saves at once. The page is then read again.
    bool fSave(bool ask = true);
    // Computes the amounts of the page's value boxes; their texts.
    void RefreshValues();
    QString fShownValue(qint64 id) const { return m_values.value(id); }
    // The page's report (view mode only); false in design mode.
    bool fPreparePrint(class ReportEngine &report, QString *error);

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TFin_DesignScene;
    friend class TFin_SizeHandle;
    void pBuild();
    void pLoad();
    void pClearSheet();
    void pShow(qint64 id);
    void pAdd(TComponentData data);
    void pChanged();
    void pUpdateActions();
    void pSelectionChanged();

    void pReleased(const QPointF &from, const QPointF &to, bool onElement);
    void pResizing(qint64 id, const QSizeF &size, bool done);
    void pNewElement(const QString &mode);
    QLineEdit *fInPlaceEditor(const QFont &font, int width, const QPointF &rightTop);
    void pProperties();
    void pFontTune();
    void pChooseTool(TLineStyle style, QAction *action);
    TComponentData fCurrent(qint64 id) const;
    // A new element of the class on this page, in the default element font, not yet placed.
    TComponentData fNewRecord(const QString &className, qint64 group);

    bool m_designMode = false;
    qint64 m_pressedId = 0;
    bool m_hasPin = false;
    bool m_selecting = false;
    QPointF m_pin;
    QGraphicsItem *m_pinItem = nullptr;
    TLineStyle m_tool = TLineStyle::lsNone;
    QList<QAction *> m_designActions; // on in design mode only
    QHash<qint64, QGraphicsItem *> m_items;
    QHash<qint64, QString> m_values;
    QList<qint64> m_selectionOrder;
    QString m_currentYear, m_previousYear;
    int m_base = 1;
};

// A line's thickness as its style forces it: 2 for a single and 6 for a double line, across its run.
QSizeF fLineSize(TLineStyle style, const QSizeF &size);
