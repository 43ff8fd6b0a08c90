#include "designer/Unit_Fin_Financial.h"
#include "designer/Unit_Fin_FinancialData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_DefaultBooklet.h"
#include "designer/Unit_Fin_SearchMoeinFormal.h"
#include "designer/Unit_Fin_StyleCodes.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

QAction *fFinAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) action->setShortcut(key);
    owner->addAction(action);
    return action;
}

void pFinListLayout(QDialog *window, const QList<QAction *> &actions, TMyDBGrid *grid, QAction *open)
{
    auto *toolBar = new QToolBar(window);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(actions);
    QObject::connect(grid, &QAbstractItemView::doubleClicked, open, &QAction::trigger);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(toolBar);
    layout->addWidget(grid);
}

namespace {
const QString DesignerHook = QStringLiteral("TForm_Fin_DesignER.ShowForm");
} // namespace

TForm_Fin_Financial::TForm_Fin_Financial(QWidget *parent, int reportId) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_Financial"));
    setWindowTitle(QStringLiteral("گزارش هاي صورت هاي مالي"));
    setLayoutDirection(Qt::RightToLeft);
    Action_New =
        fFinAction(this, "Action_New", QStringLiteral("جديد"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Action_Edit = fFinAction(this, "Action_Edit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F3));
    Action_Delete =
        fFinAction(this, "Action_Delete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Action_ReportDesign = fFinAction(this, "Action_ReportDesign", QStringLiteral("طراحي گزارش"),
                                     QKeySequence(Qt::CTRL | Qt::Key_F1));
    Action_Default = fFinAction(this, "Action_Default", QStringLiteral("صورت مالي پيش فرض"),
                                QKeySequence(Qt::CTRL | Qt::Key_F2));
    Action_Exit = fFinAction(this, "Action_Exit", QStringLiteral("بازگشت"), QKeySequence(Qt::Key_Escape));
    Action_Search = fFinAction(this, "Action_Search", QStringLiteral("جستجوي معين تفضيلي"), {});
    connect(Action_Default, &QAction::triggered, this, &TForm_Fin_Financial::Action_DefaultExecute);
    connect(Action_Search, &QAction::triggered, this, [this] {
        TForm_Fin_SearchMoeinFormal search(this, vReportId);
        search.exec();
        pReopen(0);
    });
    connect(Action_New, &QAction::triggered, this, &TForm_Fin_Financial::Action_NewExecute);
    connect(Action_Edit, &QAction::triggered, this, &TForm_Fin_Financial::Action_EditExecute);
    connect(Action_Delete, &QAction::triggered, this, &TForm_Fin_Financial::Action_DeleteExecute);
    connect(Action_ReportDesign, &QAction::triggered, this, &TForm_Fin_Financial::Action_ReportDesignExecute);
    connect(Action_Exit, &QAction::triggered, this, &QDialog::reject);
    // The page designer registers its hook with the module; a program without it does not offer the action.
    Action_ReportDesign->setVisible(Registry::fHasHook(DesignerHook));
    MyDBGrid_Pages = fListGrid(&ADO_Pages,
                               {{QStringLiteral("PageName"), QStringLiteral("نام گزارش")},
                                {QStringLiteral("NoteNumber"), QStringLiteral("شماره يادداشت")},
                                {QStringLiteral("PaperKind"), QStringLiteral("نوع کاغذ")},
                                {QStringLiteral("PageOrientation"), QStringLiteral("جهت")},
                                {QStringLiteral("PageNo"), QStringLiteral("شماره صفحه")}},
                               this);
    MyDBGrid_Pages->setObjectName(QStringLiteral("MyDBGrid_Pages"));
    pFinListLayout(this,
                   {Action_New, Action_Edit, Action_Delete, Action_ReportDesign, Action_Default,
                    Action_Search, Action_Exit},
                   MyDBGrid_Pages, Action_ReportDesign);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout()->addWidget(StatusBar1);
    pSetReport(reportId);
    resize(760, 460);
}

void TForm_Fin_Financial::ShowForm(int reportId, QWidget *parent)
{
    TForm_Fin_Financial form(parent, reportId);
    form.exec();
}

void TForm_Fin_Financial::pSetReport(int reportId)
{
    vReportId = reportId;
    const SqlStatement pages = fFinPageList(reportId);
    ADO_Pages.setSql(pages.sql, pages.values);
    ADO_Pages.open();
}

void TForm_Fin_Financial::pReopen(int pageId)
{
    ADO_Pages.close();
    ADO_Pages.open();
    if (pageId) ADO_Pages.locate({QStringLiteral("PageID")}, {pageId});
}

void TForm_Fin_Financial::Action_NewExecute()
{
    TForm_Fin_Pages_IU dialog(this, vReportId, 0, QStringLiteral("New"));
    dialog.exec();
    pReopen(dialog.vSavedPage);
}

void TForm_Fin_Financial::Action_EditExecute()
{
    if (ADO_Pages.isEmpty()) return pMsgError(QStringLiteral("گزارشی برای اصلاح موجود نیست"));
    const int page = ADO_Pages.value(QStringLiteral("PageID")).toInt();
    TForm_Fin_Pages_IU dialog(this, vReportId, page, QStringLiteral("Edit"));
    dialog.exec();
    pReopen(page);
}

void TForm_Fin_Financial::Action_DeleteExecute()
{
    if (ADO_Pages.isEmpty()) return pMsgInfo(QStringLiteral("گزارشی برای حذف موجود نیست"));
    for (const QString &question :
         {QStringLiteral("شما در حال حذف می باشید ، مطمئن هستید ؟"),
          QStringLiteral("در صورت حذف گزارش تمامی محتوای گزارش حذف خواهد شد، آیا مطمئن هستید ؟ "),
          QStringLiteral("پس از حدف امکان بازگرداندن وجود ندارد ، مطمئن هستید ؟")})
        if (fMsgYesNo(question) != mrYes) return;
    // The elements and their definitions go with the page, or nothing does; an element that a sum of another
    // page adds keeps the page (the server refuses it as well).
    const QVariant page = ADO_Pages.value(QStringLiteral("PageID"));
    if (fFinPageSummedElsewhere(page))
        return pMsgError(QStringLiteral("این صفحه حذف نشد: عنصری از آن جزء جمع صفحه دیگری است."));
    if (!fFinDeletePage(page))
        return pMsgError(QStringLiteral("خطای زیر رخ داده است : ") + u'\n' + fLastSqlError());
    pBalloonStatus(8);
    pReopen(0);
}

void TForm_Fin_Financial::Action_DefaultExecute()
{
    StatusBar1->setText(QStringLiteral("لطفا چند لحظه صبر کنید"));
    QCoreApplication::processEvents();
    TFinMergeResult result;
    const bool merged = pCreateDefaultBooklet(vReportId, fDefaultBookletTemplate(vReportId), &result);
    StatusBar1->clear();
    if (!merged)
        return pMsgError(QStringLiteral("خطای زیر رخ داده است : ") + u'\n' + result.error);
    pReopen(0);
    // A group whose accounts' natures are all «مهم نيست» cannot tell its side of the balance sheet. A page
    // merged again into a booklet that keeps its other pages loses the sums into them (the year's profit
    // on the balance sheet), so the booklet is made anew.
    if (const QStringList groups = fGroupsWithoutNature(vReportId); !groups.isEmpty())
        pMsgInfo(QStringLiteral("حسابهای گروه «%1» ماهیت ندارند و در ترازنامه در سمت دارایی ها آمده اند. ماهیت کل یا"
                                " معین های آن را در «سرفصل حسابها» تعیین کنید و «صورت مالي پيش فرض» را در گزارشی"
                                " تازه بسازید.")
                     .arg(groups.join(QStringLiteral("»، «"))));
}

void TForm_Fin_Financial::Action_ReportDesignExecute()
{
    if (ADO_Pages.isEmpty()) return pMsgError(QStringLiteral("گزارشی برای طراحی موجود نیست"));
    if (!Registry::fHasHook(DesignerHook)) return;
    const int page = ADO_Pages.value(QStringLiteral("PageID")).toInt();
    if (!fFinBringPageOntoSheet(page)) return pMsgSqlError(fLastSqlError());
    Registry::fCallHook(DesignerHook, {page, true});
    pReopen(page);
}

namespace {
// The sample font panel opens the font dialog on a double click.
class FontSample : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (onDoubleClick) onDoubleClick();
    }
};
} // namespace

TForm_Fin_Pages_IU::TForm_Fin_Pages_IU(QWidget *parent, int reportId, int pageId, const QString &mode)
    : QDialog(parent), vReportId(reportId), vPageId(pageId)
{
    setObjectName(QStringLiteral("Form_Fin_Pages_IU"));
    setWindowTitle(mode == u"Edit" ? QStringLiteral("ویرایش گزارش") : QStringLiteral("گزارش جدید"));
    setLayoutDirection(Qt::RightToLeft);
    const auto edit = [this](const char *name) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    MyEdit_PageName = edit("MyEdit_PageName");
    MyEdit_PageName->setMaxLength(1000);
    MyEdit_NoteNumber = edit("MyEdit_NoteNumber");
    ComboBox_Orientation = new QComboBox(this);
    ComboBox_Orientation->setObjectName(QStringLiteral("ComboBox_Orientation"));
    ComboBox_Orientation->addItem(QStringLiteral("عمودي"), QStringLiteral("P"));
    ComboBox_Orientation->addItem(QStringLiteral("افقي"), QStringLiteral("L"));
    SpinEdit_PageNo = new QSpinBox(this);
    SpinEdit_PageNo->setObjectName(QStringLiteral("SpinEdit_PageNo"));
    SpinEdit_PageNo->setRange(1, 10000);
    auto *sample = new FontSample(QStringLiteral("فونت نمونه"), this);
    sample->setObjectName(QStringLiteral("Panel_Font"));
    sample->setFrameShape(QFrame::Panel);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(40);
    sample->onDoubleClick = [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, vFont, this);
        if (ok) {
            vFont = font;
            pShowFont();
        }
    };
    Panel_Font = sample;
    MyEdit_Title1 = edit("MyEdit_Title1");
    MyEdit_Title2 = edit("MyEdit_Title2");
    MyEdit_Title3 = edit("MyEdit_Title3");
    for (TMyEdit *line : {MyEdit_Title1, MyEdit_Title2, MyEdit_Title3})
        line->setReadOnly(true);

    // The booklet's year, dates and unit as fixed labels.
    QString booklet;
    const FinBookletHead r = fFinBookletHead(reportId);
    QString reportTitle;
    if (r.found) {
        booklet = QStringLiteral("%1    سال مالي : %2    از %3 تا %4    %5")
                      .arg(Session.CompanyTitle, r.fiscalYear, r.start, r.endDate,
                           r.base == 1 ? QStringLiteral("ریالی") : QStringLiteral("میلیون ریالی"));
        reportTitle = r.titles;
    }
    auto *bookletLabel = new QLabel(booklet, this);
    bookletLabel->setObjectName(QStringLiteral("Label_Report"));

    Action_Ok = fFinAction(this, "Action_Ok", QStringLiteral("ثبت"), QKeySequence(Qt::Key_F2));
    Action_Exit = fFinAction(this, "Action_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    Action_TitleFromReport =
        fFinAction(this, "Action_TitleFromReport", QStringLiteral("فراخواني از عنوان دفترچه"), {});
    connect(Action_Ok, &QAction::triggered, this, [this] {
        if (fSave()) accept();
    });
    connect(Action_Exit, &QAction::triggered, this, &QDialog::reject);
    connect(Action_TitleFromReport, &QAction::triggered, this, [this] {
        if (fMsgYesNo(QStringLiteral("مقادیر پیش فرض جایگزین خواهند شد . مطمئن هستید؟")) != mrYes) return;
        pTitlesFromReport();
        for (TMyEdit *line : {MyEdit_Title1, MyEdit_Title2, MyEdit_Title3})
            line->setReadOnly(false);
    });
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({Action_Ok, Action_Exit});

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("دفترچه :"), bookletLabel);
    fields->addRow(QStringLiteral("نام گزارش :"), MyEdit_PageName);
    fields->addRow(QStringLiteral("شماره يادداشت :"), MyEdit_NoteNumber);
    fields->addRow(QStringLiteral("نحوه نمایش گزارش :"), ComboBox_Orientation);
    fields->addRow(QStringLiteral("شماره صفحه :"), SpinEdit_PageNo);
    fields->addRow(QStringLiteral("فونت پیش فرض :"), Panel_Font);
    auto *titles = new QGroupBox(QStringLiteral("عنوان صفحه"), this);
    auto *titleLines = new QVBoxLayout(titles);
    for (TMyEdit *line : {MyEdit_Title1, MyEdit_Title2, MyEdit_Title3})
        titleLines->addWidget(line);
    auto *fromReport = new QToolBar(titles);
    fromReport->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fromReport->addAction(Action_TitleFromReport);
    titleLines->addWidget(fromReport);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(titles);

    vFont = QFont(QStringLiteral("Tahoma"), 10);
    const FinPage p = pageId ? fFinPage(pageId) : FinPage();
    if (p.found) {
        MyEdit_PageName->setText(p.name);
        MyEdit_NoteNumber->setText(p.noteNumber);
        ComboBox_Orientation->setCurrentIndex(p.orientation == u"L" ? 1 : 0);
        SpinEdit_PageNo->setValue(p.pageNo);
        if (!p.fontName.isEmpty()) vFont = QFont(p.fontName, std::max(1, p.fontSize));
        vFontColor = p.fontColor;
        pApplyFontStyle(vFont, fFontStyleCode(p.fontStyle));
        const QStringList lines = QString(p.titles + u'#').split(u'#');
        MyEdit_Title1->setText(lines.value(0));
        MyEdit_Title2->setText(lines.value(1));
        MyEdit_Title3->setText(lines.value(2));
    } else {
        const QStringList lines = reportTitle.split(u'#');
        MyEdit_Title1->setText(lines.value(0));
        MyEdit_Title2->setText(lines.value(1));
        MyEdit_Title3->setText(lines.value(2));
    }
    pShowFont();
    resize(620, 440);
}

void TForm_Fin_Pages_IU::ShowForm(int reportId, int pageId, const QString &mode, QWidget *parent)
{
    TForm_Fin_Pages_IU dialog(parent, reportId, pageId, mode);
    dialog.exec();
}

void TForm_Fin_Pages_IU::pShowFont()
{
    Panel_Font->setFont(vFont);
    // The stored colour is a Windows colour value: blue, green, red from the high byte down.
    Panel_Font->setStyleSheet(
        QStringLiteral("color: %1")
            .arg(QColor(vFontColor & 0xFF, (vFontColor >> 8) & 0xFF, (vFontColor >> 16) & 0xFF).name()));
}

void TForm_Fin_Pages_IU::pTitlesFromReport()
{
    const QStringList lines = fFinBookletTitles(vReportId).split(u'#');
    MyEdit_Title1->setText(lines.value(0));
    MyEdit_Title2->setText(lines.value(1));
    MyEdit_Title3->setText(lines.value(2));
}

bool TForm_Fin_Pages_IU::fSave()
{
    MyEdit_PageName->setText(MyEdit_PageName->text().trimmed());
    if (MyEdit_PageName->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام گزارش"));
        if (isVisible()) MyEdit_PageName->setFocus();
        return false;
    }
    if (ComboBox_Orientation->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نحوه نمایش گزارش"));
        return false;
    }
    const QString note = MyEdit_NoteNumber->text().trimmed();
    const QVariantList values{
        MyEdit_PageName->text(),
        note,
        ComboBox_Orientation->currentData().toString(),
        SpinEdit_PageNo->value(),
        vFont.family(),
        vFont.pointSize(),
        vFontColor,
        fFontStyleName(fFontStyles(vFont)),
        QString(MyEdit_Title1->text() + u'#' + MyEdit_Title2->text() + u'#' + MyEdit_Title3->text())};
    const int saved = fFinSavePage(vReportId, vPageId, values);
    if (saved == 0) {
        pMsgError(QStringLiteral("خطای زیر رخ داده است : ") + u'\n' + fLastSqlError());
        return false;
    }
    vSavedPage = saved;
    pBalloonStatus(1);
    return true;
}
