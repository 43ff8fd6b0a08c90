#include "designer/Unit_Fin_DesignER.h"
#include "designer/Unit_Fin_DesignERData.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_6020Report.h"
#include "designer/Unit_Fin_Collection.h"
#include "designer/Unit_Fin_ComponentProperty.h"
#include "designer/Unit_Fin_Controls.h"
#include "designer/Unit_Fin_Disclosure.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_Financial.h"
#include "designer/Unit_Fin_GuidMAP.h"
#include "designer/Unit_Fin_PagePrint.h"
#include "designer/Unit_Fin_Rulers.h"
#include "forms/Unit_Messages.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int IdRole = 0;
constexpr qreal HandleSize = 7;

qint64 fItemId(const QGraphicsItem *item)
{
    for (; item; item = item->parentItem())
        if (item->data(IdRole).isValid()) return item->data(IdRole).toLongLong();
    return 0;
}

QGraphicsItem *fElementItem(QGraphicsItem *item)
{
    for (; item; item = item->parentItem())
        if (item->data(IdRole).isValid()) return item;
    return nullptr;
}

// A value box's tooltip: its name and, once refreshed, its amount (a hint that already holds one is kept).
QString fValueHint(const QString &hint, const QString &value)
{
    return hint.contains(u'=') ? hint : hint + QStringLiteral(" = ") + value;
}

QColor fStoredColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont fRecordFont(const TComponentData &d, const QFont &fallback)
{
    QFont font = fallback;
    if (!d._FontName.isEmpty()) font.setFamily(d._FontName);
    if (d._FontSize > 0) font.setPointSize(d._FontSize);
    pApplyFontStyle(font, fFontStyleCode(d._FontStyle));
    return font;
}

qint64 fTimeStamp()
{
    return QTime::currentTime().toString(QStringLiteral("HHmmsszzz")).toLongLong();
}

bool fVertical(TLineStyle s)
{
    return s == TLineStyle::lsLeft || s == TLineStyle::lsLeftRight;
}
bool fHorizontal(TLineStyle s)
{
    return s == TLineStyle::lsTop || s == TLineStyle::lsTopBottom;
}
} // namespace

QSizeF fLineSize(TLineStyle style, const QSizeF &size)
{
    const bool dbl = style == TLineStyle::lsLeftRight || style == TLineStyle::lsTopBottom;
    if (fVertical(style)) return {dbl ? 6.0 : 2.0, qMax<qreal>(size.height(), 2)};
    if (fHorizontal(style)) return {qMax<qreal>(size.width(), 2), dbl ? 6.0 : 2.0};
    return {qMax<qreal>(size.width(), 6), qMax<qreal>(size.height(), 6)};
}

// Our sizing handle: a red square at a selected element's lower right corner; dragging it sizes the
// element, the release records the step.
class TFin_SizeHandle : public QGraphicsRectItem
{
public:
    TFin_SizeHandle(TForm_Fin_DesignER *designer, QGraphicsItem *element)
        : QGraphicsRectItem(0, 0, HandleSize, HandleSize, element), m_designer(designer)
    {
        setBrush(QColor(204, 0, 0));
        setPen(Qt::NoPen);
        setCursor(Qt::SizeFDiagCursor);
        setZValue(1000);
        place();
    }
    void place()
    {
        const QRectF r = parentItem()->boundingRect();
        setPos(r.right() - HandleSize / 2, r.bottom() - HandleSize / 2);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF corner = parentItem()->mapFromScene(event->scenePos());
        m_designer->pResizing(fItemId(parentItem()),
                              QSizeF(qMax<qreal>(corner.x(), 2), qMax<qreal>(corner.y(), 2)), false);
        place();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF corner = parentItem()->mapFromScene(event->scenePos());
        m_designer->pResizing(fItemId(parentItem()),
                              QSizeF(qMax<qreal>(corner.x(), 2), qMax<qreal>(corner.y(), 2)), true);
    }

private:
    TForm_Fin_DesignER *m_designer;
};

// The sheet's scene: tells the designer where the mouse went down and came up, so moves, band selection,
// the placement mark and line drawing are recorded.
class TFin_DesignScene : public QGraphicsScene
{
public:
    explicit TFin_DesignScene(TForm_Fin_DesignER *designer) : QGraphicsScene(designer), m_designer(designer)
    {
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        m_from = event->scenePos();
        m_onElement = fElementItem(itemAt(m_from, QTransform())) != nullptr;
        QGraphicsScene::mousePressEvent(event);
        const qint64 id = fItemId(fElementItem(itemAt(m_from, QTransform())));
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            m_designer->pPressed(m_from, id);
        // A right click picks the element its menu is for.
        if (event->button() == Qt::RightButton && id && !m_designer->fSelected().contains(id))
            m_designer->pSelect({id});
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsScene::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) m_designer->pReleased(m_from, event->scenePos(), m_onElement);
    }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsScene::mouseDoubleClickEvent(event);
        const qint64 id = fItemId(fElementItem(itemAt(event->scenePos(), QTransform())));
        if (id && m_designer->fDesignMode()) {
            m_designer->pSelect({id});
            m_designer->pEditText();
        }
    }

private:
    TForm_Fin_DesignER *m_designer;
    QPointF m_from;
    bool m_onElement = false;
};

TForm_Fin_DesignER::TForm_Fin_DesignER(int pageId, bool showWarning, QWidget *parent)
    : QDialog(parent), Page_ID(pageId)
{
    setObjectName(QStringLiteral("Form_Fin_DesignER"));
    setLayoutDirection(Qt::RightToLeft);
    pBuild();
    pLoad();
    if (fFinMoeinsWithoutExchangeKind())
        pMsgInfo(
            QStringLiteral("در میان حسابهای معین حسابهایی وجود دارند که نوع مبادلات آنها مشخص نشده است . "
                           "لطفاً اطلاعات ناقص را کامل کنید"));
    if (showWarning)
        pMsgInfo(
            QStringLiteral("پس از باز کردن فرم فقط اطلاعات قالب بندی آن را مشاهده خواهید کرد.") + u'\n' +
            QStringLiteral("برای بروز رسانی اطلاعات از نوار ابزار بالای فرم گزینه \"بروز رسانی\" راانتخاب "
                           "کرده و یا کلید F5 را بفشارید"));
}

TForm_Fin_DesignER::~TForm_Fin_DesignER()
{
    // The scene deletes its items after this window has gone: no selection news then.
    disconnect(scene(), nullptr, this, nullptr);
}

void TForm_Fin_DesignER::ShowForm(int pageId, bool showWarning, QWidget *parent)
{
    TForm_Fin_DesignER form(pageId, showWarning, parent);
    form.exec();
}

QGraphicsScene *TForm_Fin_DesignER::scene() const
{
    return View->scene();
}

void TForm_Fin_DesignER::pBuild()
{
    const auto act = [this](const char *name, const QString &text, const QKeySequence &key = {}) {
        return fFinAction(this, name, text, key);
    };
    Action_Exit = act("Action_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    // F11 is also the main window's key of a module: a shortcut holds in its own window only, so the
    // designer's print and the module key both stand (the window gallery tries both).
    Action_Print = act("Action_Print", QStringLiteral("چاپ"), QKeySequence(Qt::Key_F11));
    Action_RefreshComponents =
        act("Action_RefreshComponents", QStringLiteral("بروز رساني فرم"), QKeySequence(Qt::Key_F5));
    Action_Save = act("Action_Save", QStringLiteral("ذخيره"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Action_DesignMode = act("Action_DesignMode", QStringLiteral("حالت طراحي"));
    Action_DesignMode->setCheckable(true);
    Action_DefaultFont = act("Action_DefaultFont", QStringLiteral("فونت پيش فرض"));
    Action_ChangeAllFonts = act("Action_ChangeAllFonts", QStringLiteral("تغيير تمام فونت ها"));
    Action_Label = act("Action_Label", QStringLiteral("ايجاد عنوان"), QKeySequence(Qt::CTRL | Qt::Key_T));
    Action_Formula = act("Action_Formula", QStringLiteral("ايجاد فرمول"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Action_FormulaX = act("Action_FormulaX", QStringLiteral("ايجاد فرمول داخل پرانتز"));
    Action_1LineH = act("Action_1LineH", QStringLiteral("رسم تک خط افقي"));
    Action_1LineV = act("Action_1LineV", QStringLiteral("رسم تک خط عمودي"));
    Action_1Box = act("Action_1Box", QStringLiteral("رسم کادر تک خطي"));
    Action_2LineH = act("Action_2LineH", QStringLiteral("رسم دو خط افقي"));
    Action_2LineV = act("Action_2LineV", QStringLiteral("رسم دو خط عمودي"));
    Action_2Box = act("Action_2Box", QStringLiteral("رسم کادر دو خطي"));
    Action_SetGroup = act("Action_SetGroup", QStringLiteral("گروه بندي"));
    Action_RemoveGroup = act("Action_RemoveGroup", QStringLiteral("عدم گروه بندي"));
    Action_SetTopAlign = act("Action_SetTopAlign", QStringLiteral("از بالا در يک رديف"));
    Action_SetBottomAlign = act("Action_SetBottomAlign", QStringLiteral("از پايين در يک رديف"));
    Action_SetLeftAlign = act("Action_SetLeftAlign", QStringLiteral("از چپ در يک ستون"));
    Action_SetRightAlign = act("Action_SetRightAlign", QStringLiteral("از راست در يک ستون"));
    Action_SetWidth = act("Action_SetWidth", QStringLiteral("طول يکسان"));
    Action_SetHeight = act("Action_SetHeight", QStringLiteral("عرض يکسان"));
    Action_SetWidthHeight = act("Action_SetWidthHeight", QStringLiteral("طول و عرض يکسان"));
    Action_DeleteSelected = act("Action_DeleteSelected", QStringLiteral("حذف"), QKeySequence(Qt::Key_Delete));
    Action_DelComponent = act("Action_DelComponent", QStringLiteral("حذف"));
    Action_Undo = act("Action_Undo", QStringLiteral("يک مرحله قبل"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action_Redo = act("Action_Redo", QStringLiteral("يک مرحله بعد"), QKeySequence(Qt::CTRL | Qt::Key_R));
    Action_Copy = act("Action_Copy", QStringLiteral("کپي"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Action_Cut = act("Action_Cut", QStringLiteral("برش"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Action_Paste = act("Action_Paste", QStringLiteral("چسباندن"), QKeySequence(Qt::CTRL | Qt::Key_V));
    Action_SetCompYear = act("Action_SetCompYear", QStringLiteral("تبديل به سال مقايسه اي"));
    Action_UnSetCompYear = act("Action_UnSetCompYear", QStringLiteral("تبديل به سال جاري"));
    Action_SelectAll =
        act("Action_SelectAll", QStringLiteral("انتخاب همه"), QKeySequence(Qt::CTRL | Qt::Key_A));
    Action_Properties = act("Action_Properties", QStringLiteral("خصوصيات"));
    Action_FontTune = act("Action_FontTune", QStringLiteral("تغيير فونت"));
    Action_Collection =
        act("Action_Collection", QStringLiteral("ايجاد مجموعه"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    Action_Efsha = act("Action_Efsha", QStringLiteral("افشاء يادداشت"));
    Action_Report6020 = act("Action_Report6020", QStringLiteral("کاربرگ صورت هاي مالي"));
    Action_Grid = act("Action_Grid", QStringLiteral("نمايش نقاط راهنما"));
    Action_Grid->setCheckable(true);
    Action_Edit = act("Action_Edit", QStringLiteral("ويرايش"));
    Action_GuidMAP = act("Action_GuidMAP", QStringLiteral("راهنماي رنگها"), QKeySequence(Qt::Key_F1));
    Action_FiscalYear = act("Action_FiscalYear", QStringLiteral("مشاهده سال مالي"));
    Action_DelerePin = act("Action_DelerePin", QStringLiteral("حذف علامت"));
    Action_Refresh = act("Action_Refresh", QStringLiteral("بروز شدن صفحه"));
    Action_Refresh->setVisible(false);
    Action_DeleteAll = act("Action_DeleteAll", QStringLiteral("حذف تمام عناصر "));
    Action_DeleteAll->setVisible(false);
    connect(Action_GuidMAP, &QAction::triggered, this, [this] {
        TForm_Fin_GuidMAP legend(this);
        legend.exec();
    });
    connect(Action_FiscalYear, &QAction::triggered, this, &TForm_Fin_DesignER::Action_FiscalYearExecute);
    connect(Action_DelerePin, &QAction::triggered, this, [this] {
        delete m_pinItem;
        m_pinItem = nullptr;
        m_hasPin = false;
        pUpdateActions();
    });
    connect(Action_Refresh, &QAction::triggered, this, [this] { pLoad(); });
    connect(Action_DeleteAll, &QAction::triggered, this, &TForm_Fin_DesignER::Action_DeleteAllExecute);
    connect(Action_Edit, &QAction::triggered, this, &TForm_Fin_DesignER::pEditText);
    connect(Action_Report6020, &QAction::triggered, this, [this] {
        TForm_Fin_6020Report worksheet(this);
        worksheet.pShowLevel(AccountLevel::Total);
        worksheet.exec();
    });
    connect(Action_Collection, &QAction::triggered, this, [this] {
        if (!m_designMode) return;
        if (!m_hasPin)
            return pMsgInfo(QStringLiteral("لطفا ابتدا با کلیک روی صفحه سفید ، محل ایجاد عنصر را مشخص کنید"));
        TForm_Fin_Collection dialog(this);
        dialog.exec();
        if (dialog.IsOK) pCreateCollection(dialog.fLayout());
    });
    connect(Action_Efsha, &QAction::triggered, this, [this] { pDisclose(true); });

    connect(Action_Exit, &QAction::triggered, this, &TForm_Fin_DesignER::reject);
    connect(Action_Print, &QAction::triggered, this, [this] {
        ReportEngine report;
        QString error;
        if (!fPreparePrint(report, &error)) {
            if (!error.isEmpty()) pMsgError(error);
            return;
        }
        report.setCaption(ReportTitle.section(u'\n', 0, 0));
        report.preview(this);
    });
    connect(Action_RefreshComponents, &QAction::triggered, this, [this] {
        if (fMsgYesNo(QStringLiteral("اطلاعات فرم بروز رسانی شود؟")) == mrYes) RefreshValues();
    });
    connect(Action_Save, &QAction::triggered, this, [this] { fSave(true); });
    connect(Action_DesignMode, &QAction::triggered, this, [this](bool on) { pSetDesignMode(on); });
    connect(Action_Label, &QAction::triggered, this, [this] { pNewElement(QStringLiteral("NL")); });
    connect(Action_Formula, &QAction::triggered, this, [this] { pNewElement(QStringLiteral("NP")); });
    connect(Action_FormulaX, &QAction::triggered, this, [this] { pNewElement(QStringLiteral("NF")); });
    const std::pair<QAction *, TLineStyle> tools[] = {
        {Action_1LineH, TLineStyle::lsTop},       {Action_1LineV, TLineStyle::lsLeft},
        {Action_1Box, TLineStyle::lsBox},         {Action_2LineH, TLineStyle::lsTopBottom},
        {Action_2LineV, TLineStyle::lsLeftRight}, {Action_2Box, TLineStyle::lsDblBox}};
    for (const auto &[action, style] : tools) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, a = action, s = style] { pChooseTool(s, a); });
    }
    connect(Action_SetGroup, &QAction::triggered, this, [this] { pSetGroup(true); });
    connect(Action_RemoveGroup, &QAction::triggered, this, [this] { pSetGroup(false); });
    connect(Action_SetTopAlign, &QAction::triggered, this, [this] { AlignSelected(Qt::TopEdge); });
    connect(Action_SetBottomAlign, &QAction::triggered, this, [this] { AlignSelected(Qt::BottomEdge); });
    connect(Action_SetLeftAlign, &QAction::triggered, this, [this] { AlignSelected(Qt::LeftEdge); });
    connect(Action_SetRightAlign, &QAction::triggered, this, [this] { AlignSelected(Qt::RightEdge); });
    connect(Action_SetWidth, &QAction::triggered, this, [this] { SameSizeSelected(true, false); });
    connect(Action_SetHeight, &QAction::triggered, this, [this] { SameSizeSelected(false, true); });
    connect(Action_SetWidthHeight, &QAction::triggered, this, [this] { SameSizeSelected(true, true); });
    connect(Action_DeleteSelected, &QAction::triggered, this, &TForm_Fin_DesignER::pDeleteSelected);
    // The element menu's delete asks first; the Del key does not.
    connect(Action_DelComponent, &QAction::triggered, this, [this] {
        if (fMsgYesNo(QStringLiteral("تمام عناصر انتخاب شده حذف خواهند شد . آیا مطمئن هستید؟ ")) == mrYes)
            pDeleteSelected();
    });
    connect(Action_Undo, &QAction::triggered, this, &TForm_Fin_DesignER::pUndo);
    connect(Action_Redo, &QAction::triggered, this, &TForm_Fin_DesignER::pRedo);
    connect(Action_Copy, &QAction::triggered, this, [this] { pCopy(false); });
    connect(Action_Cut, &QAction::triggered, this, [this] { pCopy(true); });
    connect(Action_Paste, &QAction::triggered, this, &TForm_Fin_DesignER::pPaste);
    connect(Action_SetCompYear, &QAction::triggered, this, [this] { pSetCompareYear(true); });
    connect(Action_UnSetCompYear, &QAction::triggered, this, [this] { pSetCompareYear(false); });
    connect(Action_SelectAll, &QAction::triggered, this, [this] {
        if (m_designMode) pSelect(m_items.keys());
    });
    connect(Action_Properties, &QAction::triggered, this, &TForm_Fin_DesignER::pProperties);
    connect(Action_FontTune, &QAction::triggered, this, &TForm_Fin_DesignER::pFontTune);
    connect(Action_DefaultFont, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, DefaultFont, this);
        if (ok) DefaultFont = font;
    });
    connect(Action_ChangeAllFonts, &QAction::triggered, this, [this] {
        if (fMsgYesNo(QStringLiteral("فونت تمام عناصر موجود در فرم طراحی جاری تغییر خواهند کرد. آیا مطمئن "
                                     "هستید؟ ")) != mrYes)
            return;
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, DefaultFont, this);
        if (ok) pApplyFont(m_items.keys(), font, DefaultFontColor);
    });

    auto *main = new QToolBar(this);
    main->setToolButtonStyle(Qt::ToolButtonTextOnly);
    main->addActions(
        {Action_Exit, Action_Print, Action_RefreshComponents, Action_DesignMode, Action_Save, Action_Grid});
    // The line tools and the alignments each under one button: the bars have no room for them at 1366 px.
    const auto menuButton = [this](QToolBar *bar, const char *name, const QString &text,
                                   const QList<QAction *> &actions) {
        bar->addWidget(fMenuButton(name, text, actions, bar));
        m_designActions << actions;
    };
    ToolBarDesignMode = new QToolBar(this);
    ToolBarDesignMode->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBarDesignMode->addActions({Action_Paste, Action_Report6020, Action_ChangeAllFonts, Action_DefaultFont,
                                   Action_Label, Action_Formula, Action_FormulaX, Action_Collection});
    menuButton(ToolBarDesignMode, "ToolButton_Lines", QStringLiteral("رسم خط"),
               {Action_1LineH, Action_1LineV, Action_1Box, Action_2LineH, Action_2LineV, Action_2Box});
    ToolBarHistory = new QToolBar(this);
    ToolBarHistory->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBarHistory->addActions({Action_Undo, Action_Redo, Action_Copy, Action_Cut, Action_Properties,
                                Action_Edit, Action_FontTune, Action_DeleteSelected, Action_SetGroup,
                                Action_RemoveGroup});
    menuButton(ToolBarHistory, "ToolButton_Align", QStringLiteral("تراز و اندازه"),
               {Action_SetTopAlign, Action_SetBottomAlign, Action_SetRightAlign, Action_SetLeftAlign,
                Action_SetWidth, Action_SetHeight, Action_SetWidthHeight});
    ToolBarHistory->addActions({Action_SetCompYear, Action_UnSetCompYear, Action_Efsha});
    m_designActions << ToolBarDesignMode->actions() << ToolBarHistory->actions() << Action_DelComponent;

    auto *scene = new TFin_DesignScene(this);
    View = new QGraphicsView(scene, this);
    View->setObjectName(QStringLiteral("ScrollBox_Back"));
    View->setBackgroundBrush(QColor(0xA0, 0xA0, 0xA0));
    View->setLayoutDirection(Qt::LeftToRight); // the sheet keeps the stored coordinates
    View->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    View->setRubberBandSelectionMode(Qt::IntersectsItemBoundingRect);
    Sheet = scene->addRect(QRectF(), Qt::NoPen, Qt::white);
    Sheet->setZValue(-100);
    GridDots = new TFin_GridDots(Sheet);
    GridDots->setVisible(false);
    connect(scene, &QGraphicsScene::selectionChanged, this, &TForm_Fin_DesignER::pSelectionChanged);
    // The element commands, also where the tool bars run out of room.
    View->setContextMenuPolicy(Qt::ActionsContextMenu);
    View->addActions({Action_Properties,    Action_Edit,           Action_Efsha,
                      Action_FiscalYear,    Action_DelerePin,      Action_SetCompYear,
                      Action_UnSetCompYear, Action_DelComponent,   Action_FontTune,
                      Action_SetGroup,      Action_RemoveGroup,    Action_SetTopAlign,
                      Action_SetLeftAlign,  Action_SetRightAlign,  Action_SetBottomAlign,
                      Action_SetWidth,      Action_SetHeight,      Action_SetWidthHeight,
                      Action_Cut,           Action_Copy,           Action_Paste});
    Label_ReportTitle = new QLabel(this);
    Label_ReportTitle->setObjectName(QStringLiteral("Label_ReportTitle"));
    Label_ReportTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label_ReportTitle->font();
    titleFont.setUnderline(true);
    titleFont.setBold(true);
    Label_ReportTitle->setFont(titleFont);
    Label_PageNo = new QLabel(this);
    Label_PageNo->setObjectName(QStringLiteral("Label_PageNo"));
    Label_PageNo->setAlignment(Qt::AlignCenter);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    LabelHint = new QLabel(this);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    LabelHint->setAlignment(Qt::AlignCenter);
    LabelHint->setVisible(false);

    GroupBoxGrid = new QGroupBox(this);
    GroupBoxGrid->setObjectName(QStringLiteral("GroupBoxGrid"));
    SpinEditGrid = new QSpinBox(GroupBoxGrid);
    SpinEditGrid->setObjectName(QStringLiteral("SpinEditGrid"));
    SpinEditGrid->setRange(5, 20);
    SpinEditGrid->setSingleStep(5);
    SpinEditGrid->setValue(5);
    CheckBoxSnapToGrid = new QCheckBox(QStringLiteral("پرش روي نقاط راهنما"), GroupBoxGrid);
    CheckBoxSnapToGrid->setObjectName(QStringLiteral("CheckBoxSnapToGrid"));
    auto *gridRow = new QHBoxLayout(GroupBoxGrid);
    gridRow->setContentsMargins(4, 2, 4, 2);
    gridRow->addWidget(new QLabel(QStringLiteral("فاصله نقاط"), GroupBoxGrid));
    gridRow->addWidget(SpinEditGrid);
    gridRow->addWidget(new QLabel(QStringLiteral("پيکسل"), GroupBoxGrid));
    gridRow->addWidget(CheckBoxSnapToGrid);
    gridRow->addStretch(1);
    GroupBoxGrid->setVisible(false);
    connect(SpinEditGrid, &QSpinBox::valueChanged, this,
            [this](int spacing) { GridDots->setSpacing(spacing); });
    connect(Action_Grid, &QAction::toggled, this, [this](bool shown) {
        GroupBoxGrid->setVisible(shown && m_designMode);
        GridDots->setVisible(shown && m_designMode);
    });

    // The rulers keep the sheet's left-to-right coordinates, as the view does.
    auto *surface = new QWidget(this);
    surface->setLayoutDirection(Qt::LeftToRight);
    auto *surfaceLayout = new QGridLayout(surface);
    surfaceLayout->setContentsMargins(0, 0, 0, 0);
    surfaceLayout->setSpacing(0);
    RulerTop = new TFin_Ruler(View, Qt::Horizontal, surface);
    RulerLeft = new TFin_Ruler(View, Qt::Vertical, surface);
    surfaceLayout->addWidget(RulerTop, 0, 1);
    surfaceLayout->addWidget(RulerLeft, 1, 0);
    surfaceLayout->addWidget(View, 1, 1);
    View->viewport()->setMouseTracking(true);
    View->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(main);
    layout->addWidget(ToolBarDesignMode);
    layout->addWidget(ToolBarHistory);
    layout->addWidget(GroupBoxGrid);
    layout->addWidget(Label_ReportTitle);
    layout->addWidget(LabelHint);
    layout->addWidget(surface, 1);
    layout->addWidget(Label_PageNo);
    layout->addWidget(StatusBar1);
    resize(1300, 700);
}

void TForm_Fin_DesignER::pLoad()
{
    pClearSheet();
    const FinDesignPage q = fFinDesignPage(Page_ID);
    if (!q.found) {
        // A page deleted meanwhile (or none given) opens as an empty sheet that saves nothing.
        SheetSize = QSizeF(800, 1110);
        Sheet->setRect(QRectF(QPointF(0, 0), SheetSize));
        pSetDesignMode(false);
        return;
    }
    Report_ID = q.booklet;
    Page_Orientation = q.orientation;
    ReportTitle = fPageTitle(q.pageTitle, q.bookletTitle);
    Label_PageNo->setText(q.pageNo);
    DefaultFont = QFont(q.fontName.isEmpty() ? QStringLiteral("Tahoma") : q.fontName);
    DefaultFont.setPointSize(q.fontSize > 0 ? q.fontSize : 10);
    pApplyFontStyle(DefaultFont, fFontStyleCode(q.fontStyle));
    DefaultFontColor = q.fontColor;
    m_base = q.base;
    setWindowTitle(q.bookletName);
    Label_ReportTitle->setText(ReportTitle);
    SheetSize = Page_Orientation == u"L" ? QSizeF(1110, 800) : QSizeF(800, 1110);
    Sheet->setRect(QRectF(QPointF(0, 0), SheetSize));
    GridDots->setSpacing(SpinEditGrid->value());
    scene()->setSceneRect(QRectF(-20, -20, SheetSize.width() + 40, SheetSize.height() + 40));
    if (const auto years = fFinBookletYearNames(Report_ID)) {
        m_currentYear = years->first;
        m_previousYear = years->second;
    }
    History.pLoad(fLoadPage(Page_ID));
    for (qint64 id : History.fElements())
        pShow(id);
    IsChangeDesign = false;
    pSetDesignMode(m_designMode);
}

void TForm_Fin_DesignER::pClearSheet()
{
    m_selecting = true;
    scene()->clearSelection();
    m_selecting = false;
    m_selectionOrder.clear();
    for (QGraphicsItem *item : std::as_const(m_items))
        delete item;
    m_items.clear();
    if (m_pinItem) delete m_pinItem;
    m_pinItem = nullptr;
    m_hasPin = false;
}

TComponentData TForm_Fin_DesignER::fCurrent(qint64 id) const
{
    return History.fState(id).value_or(TComponentData{});
}

void TForm_Fin_DesignER::pShow(qint64 id)
{
    const auto state = History.fState(id);
    QGraphicsItem *item = m_items.value(id);
    if (!state) {
        if (item) {
            m_selectionOrder.removeAll(id);
            delete item;
            m_items.remove(id);
        }
        return;
    }
    const TComponentData &d = *state;
    const QSizeF size(d._Width, d._Height);
    const QFont font = fRecordFont(d, DefaultFont);
    if (!item) {
        if (d._ClassName == u"TLabel")
            item = new TFin_Label;
        else if (d._ClassName == u"THPanel")
            item = new THPanel(size);
        else if (d._ClassName == u"TLine")
            item = new TLine(size);
        else
            return; // a class the sheet cannot show: the element has no control
        item->setData(IdRole, id);
        item->setZValue(d._ClassName == u"TLine" ? 2 : d._ClassName == u"THPanel" ? 1 : 0);
        scene()->addItem(item);
        m_items.insert(id, item);
    }
    item->setFlag(QGraphicsItem::ItemIsSelectable, m_designMode);
    item->setFlag(QGraphicsItem::ItemIsMovable, m_designMode);
    item->setPos(d._Left, d._Top);
    if (auto *label = dynamic_cast<TFin_Label *>(item)) {
        label->setSize(size);
        label->setFont(font);
        label->setColor(fStoredColor(d._FontColor));
        label->setText(fYearCaption(d._Caption, m_currentYear, m_previousYear));
    } else if (auto *panel = dynamic_cast<THPanel *>(item)) {
        panel->setSize(size);
        TPanelLook look = fElementLook(d._DataKind, d._IsRadix, d._IsCompareYear);
        look.font = font;
        look.fontColor = fStoredColor(d._FontColor);
        panel->setLook(look);
        panel->setCaption(m_values.value(id));
        panel->setToolTip(m_values.contains(id) ? fValueHint(d._Hint, m_values.value(id)) : d._Hint);
    } else if (auto *line = dynamic_cast<TLine *>(item)) {
        line->setStyle(fLineStyleCode(d._LineStyle));
        line->setPen(QPen(Qt::black, 2));
        line->setSize(size);
    }
    for (QGraphicsItem *child : item->childItems())
        if (auto *handle = dynamic_cast<TFin_SizeHandle *>(child)) handle->place();
}

void TForm_Fin_DesignER::pAdd(TComponentData data)
{
    if (data.Flag == u"Initial") data.Flag = QStringLiteral("EditPos");
    History.AddHistory(data);
    pShow(data._ID);
    pChanged();
}

void TForm_Fin_DesignER::pChanged()
{
    IsChangeDesign = History.fChanged();
    pUpdateActions();
}

void TForm_Fin_DesignER::pUpdateActions()
{
    Action_Undo->setEnabled(m_designMode && History.canUndo());
    Action_Redo->setEnabled(m_designMode && History.canRedo());
    Action_Paste->setEnabled(m_designMode &&
                             fReadDesignClipboard(QApplication::clipboard()->mimeData()).valid);
    Action_Save->setEnabled(IsChangeDesign);
    Action_DelerePin->setEnabled(m_hasPin);
}

bool TForm_Fin_DesignER::pSetDesignMode(bool design)
{
    if (m_designMode && !design && IsChangeDesign && !fSave(true)) {
        Action_DesignMode->setChecked(true);
        return false;
    }
    m_designMode = design;
    Action_DesignMode->setChecked(design);
    m_tool = TLineStyle::lsNone;
    for (QAction *a : {Action_1LineH, Action_1LineV, Action_1Box, Action_2LineH, Action_2LineV, Action_2Box})
        a->setChecked(false);
    ToolBarDesignMode->setVisible(design);
    ToolBarHistory->setVisible(design);
    for (QAction *a : std::as_const(m_designActions))
        a->setEnabled(design);
    Action_SelectAll->setEnabled(design);
    Action_Grid->setEnabled(design);
    GroupBoxGrid->setVisible(design && Action_Grid->isChecked());
    GridDots->setVisible(design && Action_Grid->isChecked());
    if (!design) {
        scene()->clearSelection();
        if (m_pinItem) delete m_pinItem;
        m_pinItem = nullptr;
        m_hasPin = false;
    }
    View->setDragMode(design ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
    for (QGraphicsItem *item : std::as_const(m_items)) {
        item->setFlag(QGraphicsItem::ItemIsSelectable, design);
        item->setFlag(QGraphicsItem::ItemIsMovable, design);
    }
    setWindowTitle(design ? QStringLiteral("گزارش در حالت طراحی می باشد") : fFinBookletName(Report_ID));
    pUpdateActions();
    return true;
}

void TForm_Fin_DesignER::pSetPin(const QPointF &point)
{
    if (!m_pinItem) {
        auto *pin = scene()->addEllipse(-4, -4, 8, 8, QPen(Qt::red), QBrush(Qt::red));
        pin->setZValue(500);
        m_pinItem = pin;
    }
    m_pin = point;
    m_hasPin = true;
    m_pinItem->setPos(point);
    Action_DelerePin->setEnabled(true);
}

void TForm_Fin_DesignER::pPressed(const QPointF &point, qint64 id)
{
    Q_UNUSED(point);
    m_pressedId = id;
}

qint64 TForm_Fin_DesignER::fCurrentElement() const
{
    // The element pressed last, also when its group came with it; else the only one selected.
    if (m_pressedId && m_selectionOrder.contains(m_pressedId)) return m_pressedId;
    return m_selectionOrder.size() == 1 ? m_selectionOrder.first() : 0;
}

void TForm_Fin_DesignER::pReleased(const QPointF &from, const QPointF &to, bool onElement)
{
    if (!m_designMode) return;
    if (m_tool != TLineStyle::lsNone && !onElement) {
        QSizeF size(qAbs(to.x() - from.x()), qAbs(to.y() - from.y()));
        if (size.width() < 3 && size.height() < 3) size = QSizeF(65, 65);
        CreateLineProc(qMin(from.x(), to.x()), qMin(from.y(), to.y()), m_tool, size);
        pChooseTool(TLineStyle::lsNone, nullptr);
        return;
    }
    if (onElement) {
        // A drag of the selection: each element that moved is one step.
        const int snap = fSnapSize();
        for (qint64 id : m_selectionOrder) {
            const QGraphicsItem *item = m_items.value(id);
            if (!item) continue;
            const TComponentData d = fCurrent(id);
            const int left = fSnapped(item->pos().x(), snap), top = fSnapped(item->pos().y(), snap);
            if (left != d._Left || top != d._Top)
                pSetGeometry(id, QRect(left, top, d._Width, d._Height));
            else
                pShow(id); // back on its grid point
        }
        return;
    }
    if (Sheet->rect().contains(to)) pSetPin(to);
}

void TForm_Fin_DesignER::pResizing(qint64 id, const QSizeF &size, bool done)
{
    const TComponentData d = fCurrent(id);
    QSizeF s = size;
    if (const int snap = fSnapSize())
        s = QSizeF(qMax(snap, fSnapped(s.width(), snap)), qMax(snap, fSnapped(s.height(), snap)));
    if (d._ClassName == u"TLine") s = fLineSize(fLineStyleCode(d._LineStyle), s);
    QGraphicsItem *item = m_items.value(id);
    if (auto *panel = dynamic_cast<THPanel *>(item)) panel->setSize(s);
    if (auto *label = dynamic_cast<TFin_Label *>(item)) label->setSize(s);
    if (auto *line = dynamic_cast<TLine *>(item)) line->setSize(s);
    if (done) pSetGeometry(id, QRect(d._Left, d._Top, qRound(s.width()), qRound(s.height())));
}

void TForm_Fin_DesignER::pSetGeometry(qint64 id, const QRect &rect)
{
    TComponentData d = fCurrent(id);
    if (d._ClassName.isEmpty()) return;
    QSizeF size = rect.size();
    if (d._ClassName == u"TLine") size = fLineSize(fLineStyleCode(d._LineStyle), size);
    d._Left = rect.left();
    d._Top = rect.top();
    d._Width = qRound(size.width());
    d._Height = qRound(size.height());
    d.Flag = QStringLiteral("EditPos");
    pAdd(d);
    StatusBar1->setText(QStringLiteral("  %1 -  left:%2  top:%3, width:%4  height:%5")
                            .arg(d._Name)
                            .arg(d._Left)
                            .arg(d._Top)
                            .arg(d._Width)
                            .arg(d._Height));
}

TComponentData TForm_Fin_DesignER::fNewRecord(const QString &className, qint64 group)
{
    TComponentData d;
    d.Flag = QStringLiteral("Insert");
    d.Page_ID = Page_ID;
    d._ClassName = className;
    d._ID = History.fNewId();
    d._GroupID = group;
    d._Name = fComponentName(className, d._ID, group);
    if (className != u"TLine") {
        d._FontName = DefaultFont.family();
        d._FontSize = DefaultFont.pointSize();
        d._FontStyle = fFontStyleName(fFontStyles(DefaultFont));
        d._FontColor = DefaultFontColor;
    }
    return d;
}

qint64 TForm_Fin_DesignER::CreateLabelProc(qreal right, qreal top, const QString &caption, qint64 group)
{
    if (caption.trimmed().isEmpty()) return 0;
    TComponentData d = fNewRecord(QStringLiteral("TLabel"), group);
    d._Width = qRound(QFontMetricsF(DefaultFont).horizontalAdvance(caption)) + 10;
    d._Left = qRound(right) - d._Width;
    d._Top = qRound(top);
    d._Height = 33;
    d._Caption = caption;
    pAdd(d);
    return d._ID;
}

qint64 TForm_Fin_DesignER::CreatePanelProc(qreal left, qreal top, const QString &hint, qint64 group)
{
    if (!m_designMode || hint.trimmed().isEmpty() || top > SheetSize.height()) return 0;
    TComponentData d = fNewRecord(QStringLiteral("THPanel"), group);
    d._Left = qRound(left);
    d._Top = qRound(top);
    d._Width = 90;
    d._Height = 20;
    d._Hint = hint;
    pAdd(d);
    return d._ID;
}

qint64 TForm_Fin_DesignER::CreateLineProc(qreal left, qreal top, TLineStyle style, const QSizeF &size,
                                          qint64 group)
{
    TComponentData d = fNewRecord(QStringLiteral("TLine"), group);
    d._Left = qRound(left);
    d._Top = qRound(top);
    const QSizeF s = fLineSize(style, size);
    d._Width = qRound(s.width());
    d._Height = qRound(s.height());
    d._LineStyle = fLineStyleName(style, QStringLiteral("LineH"));
    pAdd(d);
    return d._ID;
}

void TForm_Fin_DesignER::pNewElement(const QString &mode)
{
    if (!m_designMode) return;
    if (!m_hasPin)
        return pMsgInfo(QStringLiteral("لطفا ابتدا با کلیک روی صفحه سفید ، محل ایجاد عنصر را مشخص کنید"));
    QLineEdit *editor = fInPlaceEditor(DefaultFont, 400, m_pin);
    connect(editor, &QLineEdit::returnPressed, this, [this, editor, mode] {
        const QString text = editor->text();
        editor->deleteLater();
        pCommitTyped(mode, text);
        if (mode != u"NF") pNewElement(mode);
    });
}

QLineEdit *TForm_Fin_DesignER::fInPlaceEditor(const QFont &font, int width, const QPointF &rightTop)
{
    auto *editor = new QLineEdit(View->viewport());
    editor->setObjectName(QStringLiteral("TmpEdit"));
    editor->setFont(font);
    editor->setFrame(false);
    editor->resize(width, editor->sizeHint().height());
    const QPoint at = View->mapFromScene(rightTop);
    editor->move(at.x() - editor->width(), at.y());
    editor->show();
    editor->setFocus();
    // Leaving the editor drops it; Esc leaves it (reject closes the editor before the window).
    connect(editor, &QLineEdit::editingFinished, editor, [editor] {
        if (!editor->hasFocus()) editor->deleteLater();
    });
    return editor;
}

void TForm_Fin_DesignER::pEditText()
{
    if (!m_designMode || m_selectionOrder.isEmpty()) return;
    const qint64 id = m_selectionOrder.first();
    const TComponentData d = fCurrent(id);
    const bool title = d._ClassName == u"TLabel";
    if (!title && d._ClassName != u"THPanel") return;
    QLineEdit *editor =
        fInPlaceEditor(fRecordFont(d, DefaultFont), d._Width + 100, QPointF(d._Left + d._Width, d._Top));
    editor->setText(title ? d._Caption : d._Hint);
    editor->selectAll();
    connect(editor, &QLineEdit::returnPressed, this, [this, editor, id] {
        const QString text = editor->text();
        editor->deleteLater();
        pCommitEdit(id, text);
    });
}

bool TForm_Fin_DesignER::pCommitEdit(qint64 id, const QString &text)
{
    TComponentData d = fCurrent(id);
    if (text.trimmed().isEmpty()) return false;
    if (d._ClassName == u"TLabel") {
        if (text == d._Caption) return false;
        // A title keeps its right edge and fits its new text, as a new one does.
        const int right = d._Left + d._Width;
        d._Caption = text;
        d._Width = qRound(QFontMetricsF(fRecordFont(d, DefaultFont)).horizontalAdvance(text)) + 10;
        d._Left = right - d._Width;
    } else if (d._ClassName == u"THPanel") {
        if (text == d._Hint) return false;
        d._Hint = text;
    } else {
        return false;
    }
    d.Flag = QStringLiteral("EditPos");
    pAdd(d);
    return true;
}

int TForm_Fin_DesignER::fSnapSize() const
{
    return CheckBoxSnapToGrid->isChecked() ? SpinEditGrid->value() : 0;
}

bool TForm_Fin_DesignER::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == View->viewport() && event->type() == QEvent::MouseMove) {
        const QPointF at = View->mapToScene(static_cast<QMouseEvent *>(event)->position().toPoint());
        RulerTop->setMark(at.x());
        RulerLeft->setMark(at.y());
        StatusBar1->setText(QStringLiteral("  %1 : left:%2  top:%3")
                                .arg(QStringLiteral(" موقعیت ماوس "))
                                .arg(qRound(at.x()))
                                .arg(qRound(at.y())));
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Fin_DesignER::pCommitTyped(const QString &mode, const QString &text)
{
    if (!m_hasPin) return;
    const QPointF pin = m_pin;
    if (mode == u"NL")
        CreateLabelProc(pin.x(), pin.y(), text);
    else if (mode == u"NP")
        CreatePanelProc(pin.x() - 90, pin.y(), text);
    else if (mode == u"NF" && !text.trimmed().isEmpty()) {
        CreateLabelProc(pin.x() - 110 + 20, pin.y() - 2, QStringLiteral(")"));
        CreatePanelProc(pin.x() - 110, pin.y(), text);
        CreateLabelProc(pin.x(), pin.y() - 2, QStringLiteral("("));
    }
    if (mode == u"NF") {
        delete m_pinItem;
        m_pinItem = nullptr;
        m_hasPin = false;
        return;
    }
    // The next row goes under this one.
    pSetPin(pin + QPointF(0, 24 + 10));
}

void TForm_Fin_DesignER::pChooseTool(TLineStyle style, QAction *action)
{
    m_tool = style;
    for (QAction *a : {Action_1LineH, Action_1LineV, Action_1Box, Action_2LineH, Action_2LineV, Action_2Box})
        a->setChecked(a == action);
    View->setDragMode(m_designMode && style == TLineStyle::lsNone ? QGraphicsView::RubberBandDrag
                                                                  : QGraphicsView::NoDrag);
}

void TForm_Fin_DesignER::pSelect(const QList<qint64> &ids)
{
    m_selecting = true;
    scene()->clearSelection();
    m_selectionOrder.clear();
    for (qint64 id : ids)
        if (QGraphicsItem *item = m_items.value(id)) {
            item->setSelected(true);
            m_selectionOrder << id;
        }
    m_selecting = false;
    pSelectionChanged();
}

void TForm_Fin_DesignER::pSelectionChanged()
{
    if (m_selecting) return;
    m_selecting = true;
    QList<qint64> now;
    for (QGraphicsItem *item : scene()->selectedItems())
        if (qint64 id = fItemId(item)) now << id;
    // Kept in the order they were picked: alignment and sizes follow the last.
    QList<qint64> order;
    for (qint64 id : std::as_const(m_selectionOrder))
        if (now.contains(id)) order << id;
    for (qint64 id : now)
        if (!order.contains(id)) order << id;
    // One member of a group brings its group.
    if (!order.isEmpty())
        if (const qint64 group = fCurrent(order.first())._GroupID)
            for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
                if (!order.contains(it.key()) && fCurrent(it.key())._GroupID == group) {
                    it.value()->setSelected(true);
                    order << it.key();
                }
    m_selectionOrder = order;
    for (QGraphicsItem *item : std::as_const(m_items)) {
        const bool selected = order.contains(fItemId(item));
        TFin_SizeHandle *handle = nullptr;
        for (QGraphicsItem *child : item->childItems())
            if (auto *h = dynamic_cast<TFin_SizeHandle *>(child)) handle = h;
        if (selected && !handle && m_designMode)
            new TFin_SizeHandle(this, item);
        else if (!selected && handle)
            delete handle;
    }
    if (!order.isEmpty()) {
        const TComponentData d = fCurrent(order.first());
        StatusBar1->setText(QStringLiteral("  %1(%2%3) -  left:%4  top:%5, width:%6  height:%7")
                                .arg(d._Name, d._Caption, d._Hint)
                                .arg(d._Left)
                                .arg(d._Top)
                                .arg(d._Width)
                                .arg(d._Height));
    } else {
        StatusBar1->clear();
    }
    m_selecting = false;
}

void TForm_Fin_DesignER::AlignSelected(Qt::Edge edge)
{
    if (m_selectionOrder.size() < 2) return;
    const TComponentData ref = fCurrent(m_selectionOrder.last());
    for (qint64 id : m_selectionOrder) {
        const TComponentData d = fCurrent(id);
        QRect r(d._Left, d._Top, d._Width, d._Height);
        switch (edge) {
        case Qt::TopEdge:
            r.moveTop(ref._Top);
            break;
        case Qt::BottomEdge:
            r.moveTop(ref._Top + ref._Height - d._Height);
            break;
        case Qt::LeftEdge:
            r.moveLeft(ref._Left);
            break;
        case Qt::RightEdge:
            r.moveLeft(ref._Left + ref._Width - d._Width);
            break;
        }
        if (r.topLeft() != QPoint(d._Left, d._Top)) pSetGeometry(id, r);
    }
}

void TForm_Fin_DesignER::SameSizeSelected(bool width, bool height)
{
    if (m_selectionOrder.size() < 2) return;
    const TComponentData ref = fCurrent(m_selectionOrder.last());
    for (qint64 id : m_selectionOrder.mid(0, m_selectionOrder.size() - 1)) {
        const TComponentData d = fCurrent(id);
        pSetGeometry(id,
                     QRect(d._Left, d._Top, width ? ref._Width : d._Width, height ? ref._Height : d._Height));
    }
}

void TForm_Fin_DesignER::pSetGroup(bool group)
{
    const qint64 number = group ? fTimeStamp() : 0;
    for (qint64 id : m_selectionOrder) {
        TComponentData d = fCurrent(id);
        d._GroupID = number;
        d._Name = fComponentName(d._ClassName, d._ID, number);
        d.Flag = QStringLiteral("EditData");
        pAdd(d);
    }
    if (!group) pSelect({});
}

void TForm_Fin_DesignER::pSetCompareYear(bool compareYear)
{
    for (qint64 id : m_selectionOrder) {
        TComponentData d = fCurrent(id);
        d._IsCompareYear = compareYear;
        d.Flag = QStringLiteral("EditData");
        pAdd(d);
    }
}

void TForm_Fin_DesignER::pApplyFont(const QList<qint64> &ids, const QFont &font, int colour)
{
    for (qint64 id : ids) {
        TComponentData d = fCurrent(id);
        if (d._ClassName == u"TLine" || d._ClassName.isEmpty()) continue;
        d._FontName = font.family();
        d._FontSize = font.pointSize();
        d._FontStyle = fFontStyleName(fFontStyles(font));
        d._FontColor = colour;
        d.Flag = QStringLiteral("EditData");
        pAdd(d);
    }
}

void TForm_Fin_DesignER::pFontTune()
{
    if (m_selectionOrder.isEmpty()) return;
    const TComponentData last = fCurrent(m_selectionOrder.last());
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, fRecordFont(last, DefaultFont), this);
    if (ok) pApplyFont(m_selectionOrder, font, last._FontColor);
}

void TForm_Fin_DesignER::pDeleteSelected()
{
    if (!m_designMode) return;
    const QList<qint64> ids = m_selectionOrder;
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        TComponentData d = fCurrent(ids[i]);
        d.Flag = QStringLiteral("Delete");
        pAdd(d);
    }
    pSelectionChanged();
}

void TForm_Fin_DesignER::Action_FiscalYearExecute()
{
    const qint64 id = fCurrentElement();
    if (id <= 0) return;
    const QString refusal = fFinFiscalYearRefusal(id);
    if (!refusal.isEmpty()) return pMsgInfo(refusal);
    TForm_Fin_FiscalYear_Company view(this);
    view.Componenet_ID = int(id);
    view.exec();
}

void TForm_Fin_DesignER::Action_DeleteAllExecute()
{
    if (!m_designMode) return;
    if (fMsgYesNo(QStringLiteral("تمام عناصر موجود در فرم طراحی جاری حذف خواهند شد . آیا مطمئن هستید؟ ")) !=
        mrYes)
        return;
    pSelect(m_items.keys());
    pDeleteSelected();
}

void TForm_Fin_DesignER::pUndo()
{
    if (const qint64 id = History.Undo()) pShow(id);
    pChanged();
    pSelectionChanged();
}

void TForm_Fin_DesignER::pRedo()
{
    if (const qint64 id = History.Redo()) pShow(id);
    pChanged();
    pSelectionChanged();
}

void TForm_Fin_DesignER::pCopy(bool cut)
{
    if (m_selectionOrder.isEmpty()) return;
    QList<TComponentData> list;
    for (qint64 id : m_selectionOrder)
        list << fCurrent(id);
    QApplication::clipboard()->setMimeData(fDesignMimeData(cut, Session.CompanyCode, list));
    if (cut) pMsgInfo(QStringLiteral("تعداد %1 عنصر از این فرم جدا خواهند شد").arg(list.size()));
    pUpdateActions();
}

void TForm_Fin_DesignER::pPaste()
{
    if (!m_designMode) return;
    const TDesignClipboard clip = fReadDesignClipboard(QApplication::clipboard()->mimeData());
    if (!clip.valid) return;
    if (clip.cut) {
        // The rows move now, with their kinds and formulas; unsaved changes of this page are kept first.
        if (IsChangeDesign && !fSave(true)) return;
        QList<qint64> ids;
        for (const TComponentData &d : clip.elements)
            ids << d._ID;
        QString error;
        if (fMoveCutElements(ids, Page_ID, &error) < 0) return pMsgError(error);
        QApplication::clipboard()->clear();
        pLoad();
        return;
    }
    const QList<TComponentData> copies =
        fPastedCopies(clip, Page_ID, fTimeStamp(), [this] { return History.fNewId(); });
    QList<qint64> ids;
    for (const TComponentData &d : copies) {
        pAdd(d);
        ids << d._ID;
    }
    pSelect(ids);
}

void TForm_Fin_DesignER::pProperties()
{
    const qint64 id = fCurrentElement();
    if (!id) return;
    if (id < 0 || !History.fInitial(id))
        return pMsgInfo(QStringLiteral("برای دسترسی به خصوصیات ، ابتدا باید تغییرات را ذخیره کنید"));
    TComponentData d = fCurrent(id);
    TForm_Fin_ComponentProperty dialog(d, this);
    dialog.exec(); // its writes are made as they happen: there is nothing to cancel
    d = dialog.fResult();
    d.Flag = QStringLiteral("EditData");
    pAdd(d);
}

QList<qint64> TForm_Fin_DesignER::pCreateCollection(const TCollectionLayout &layout)
{
    QList<qint64> made;
    if (!m_designMode || !m_hasPin) return made;
    struct Cell
    {
        int column;
        qreal top;
        QString text;
        int kind; // a TCellKind, or -1 for a line under the cell
        bool sum;
        bool doubleLine;
    };
    QList<Cell> cells;
    qreal y = m_pin.y();
    const auto row = [&](const QList<TCollectionCell> &cellsOfRow, bool sum, bool header) {
        for (int c = 0; c < cellsOfRow.size(); ++c) {
            const TCollectionCell &cell = cellsOfRow[c];
            if (cell.text.trimmed().isEmpty()) continue;
            // Preset 0 has text only; presets 1 and 2 fix the kinds of their columns.
            const int kind = header || layout.preset == 0 ? int(ckText) : cell.kind;
            cells << Cell{c, y + 10, cell.text, kind, sum, false};
            if (header) cells << Cell{c, y + 33 + 10, {}, -1, false, false};
            if (sum && kind != ckText) cells << Cell{c, y + 20 + 15, {}, -1, true, layout.doubleLine};
        }
        y += 38;
    };
    if (layout.header) row(layout.headerRow, false, true);
    if (layout.body) {
        if (!layout.title.trimmed().isEmpty()) {
            cells << Cell{0, y + 10, layout.title, ckText, false, false};
            y += 38;
        }
        for (const auto &r : layout.bodyRows)
            row(r, false, false);
    }
    if (layout.sum) row(layout.sumRow, true, false);

    // Columns from the mark leftwards, each as wide as its widest element; text right-aligned.
    const QFontMetricsF metrics(DefaultFont);
    const auto width = [&](const Cell &c) {
        return c.kind == ckText ? qRound(metrics.horizontalAdvance(c.text)) + 10 : 90;
    };
    int columns = 0;
    for (const Cell &c : cells)
        columns = qMax(columns, c.column + 1);
    qreal right = m_pin.x();
    const qint64 group = fTimeStamp();
    for (int column = 0; column < columns; ++column) {
        int widest = 0;
        bool text = true;
        for (const Cell &c : cells)
            if (c.column == column) {
                widest = qMax(widest, width(c));
                if (c.kind == ckCurrentYear || c.kind == ckCompareYear) text = false;
            }
        if (!widest) continue;
        // A total adds the boxes of its year above it in its column.
        QList<qint64> boxes[2];
        for (const Cell &c : cells) {
            if (c.column != column) continue;
            qint64 id = 0;
            if (c.kind == -1)
                id = CreateLineProc(right - widest, c.top,
                                    c.doubleLine ? TLineStyle::lsTopBottom : TLineStyle::lsTop, QSizeF(90, 2),
                                    group);
            else if (c.kind == ckText)
                id = CreateLabelProc(text ? right : right - widest + width(c), c.top, c.text, group);
            else if ((id = CreatePanelProc(right - widest, c.top, c.text, group))) {
                TComponentData d = fCurrent(id);
                d._IsCompareYear = c.kind == ckCompareYear;
                d._DataKind = c.sum ? DataKind::Sum : DataKind::Formula;
                if (c.sum)
                    d._SumItems = boxes[c.kind];
                else
                    boxes[c.kind] << id;
                History.HistoryAry[History.HistoryPos] = d;
                pShow(id);
            }
            if (id) made << id;
        }
        right -= widest + 20;
    }
    delete m_pinItem;
    m_pinItem = nullptr;
    m_hasPin = false;
    pSelect(made);
    return made;
}

int TForm_Fin_DesignER::pDisclose(bool openPage)
{
    const qint64 id = fCurrentElement();
    if (!id && m_selectionOrder.size() > 1) {
        pMsgError(
            QStringLiteral("برای اجرای عملیات افشاء فقط باید یک فرمول را انتخاب کنید. انتخاب بیش از یک فرمول "
                           "مجاز نیست."));
        return 0;
    }
    if (!id || fCurrent(id)._ClassName != u"THPanel") {
        pMsgError(QStringLiteral("دستور افشا فقط برای فرمولها قابل اجراست"));
        return 0;
    }
    if (fMsgYesNo(QStringLiteral(
            "محتویات فرمول انتخاب شده در صفحه جدید افشاء خواهد شد . آیا مطمئن هستید؟")) != mrYes)
        return 0;
    // The page is saved first, so the box and its neighbours are rows.
    if (IsChangeDesign && !fSave(false)) return 0;
    if (id < 0) return 0;
    QString error;
    const int page = fDiscloseNote(int(id), &error);
    if (!page) {
        pMsgError(error);
        return 0;
    }
    pLoad();
    if (openPage) ShowForm(page, false, this);
    return page;
}

bool TForm_Fin_DesignER::fSave(bool ask)
{
    IsChangeDesign = History.fChanged();
    if (!IsChangeDesign) return true;
    const int answer = ask ? fMsgSave() : mrYes;
    if (answer == mrCancel) return false;
    if (answer == mrNo) {
        pLoad();
        return true;
    }
    TSaveSummary summary;
    if (!fSaveHistory(History, &summary)) {
        pMsgError(QStringLiteral("تغییرات ذخیره نشد:") + u'\n' + summary.error);
        return false;
    }
    const QString message = fDeleteSummary(summary.deleted, summary.refused);
    if (!message.isEmpty()) pMsgInfo(message);
    pLoad();
    StatusBar1->setText(QStringLiteral("پایان عملیات ذخیره سازی"));
    return true;
}

void TForm_Fin_DesignER::RefreshValues()
{
    const QString waiting = QStringLiteral("لطفا تا پايان عمليات بروز رسانی منتظر بمانيد ...  ");
    // A failed query must not leave the designer disabled behind its waiting text.
    setEnabled(false);
    Label_ReportTitle->setVisible(false);
    LabelHint->setText(waiting);
    LabelHint->setVisible(true);
    const auto restore = qScopeGuard([this] {
        Label_ReportTitle->setVisible(true);
        LabelHint->setVisible(false);
        setEnabled(true);
    });
    QCoreApplication::processEvents();
    try {
        TFin_Evaluation evaluation(Report_ID);
        evaluation.pLoadBalances();
        m_values.clear();
        const QList<qint64> elements = History.fElements();
        int counter = 0;
        for (qint64 id : elements) {
            ++counter;
            const TComponentData d = fCurrent(id);
            if (id <= 0 || d._ClassName != u"THPanel") continue;
            m_values.insert(id, evaluation.Calculation_Recursive(int(id)));
            pShow(id);
            LabelHint->setText(waiting + QString::number(counter) + QStringLiteral(" از  ") +
                               QString::number(elements.size()) + u'\n' + QStringLiteral(" (") +
                               fValueHint(d._Hint, m_values.value(id)) + u')');
            StatusBar1->setText(QStringLiteral("در حال بروز رسانی عنصر ") + d._Name);
            QCoreApplication::processEvents();
        }
        StatusBar1->setText(evaluation.errors().join(QStringLiteral(" ، ")));
    } catch (const SqlError &e) {
        pMsgError(e.text);
    }
}

bool TForm_Fin_DesignER::fPreparePrint(ReportEngine &report, QString *error)
{
    if (m_designMode) return false;
    try {
        TFin_Evaluation evaluation(Report_ID);
        evaluation.pLoadBalances();
        return fBuildPagePrint(report, Page_ID, evaluation, error);
    } catch (const SqlError &e) {
        if (error) *error = e.text;
        return false;
    }
}

void TForm_Fin_DesignER::reject()
{
    if (QWidget *editor = View->viewport()->findChild<QLineEdit *>(QStringLiteral("TmpEdit"))) {
        editor->deleteLater();
        return;
    }
    if (!fSave(true)) return;
    QDialog::reject();
}
