#include "links/Unit_Bud_Links.h"

#include "links/Unit_Bud_LinksData.h"

#include "Unit_Bud_Main.h"
#include "coding/Unit_Bud_CodingForm.h"
#include "coding/Unit_Bud_FormalBrowser.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolBar>

namespace {
// A titled list over its grid.
QGroupBox *fBox(const QString &title, QWidget *grid, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    return box;
}

// Runs one write per chosen row; a refusal is shown and the run goes on with the next row.
template <typename Write> void pEachRow(const QStringList &rows, QProgressBar *bar, Write write)
{
    if (bar) {
        bar->setMaximum(int(rows.size()));
        bar->setValue(0);
        bar->setVisible(rows.size() > 1);
    }
    for (const QString &row : rows) {
        try {
            write(row);
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
        if (bar) bar->setValue(bar->value() + 1);
    }
    if (bar) bar->setVisible(false);
}
} // namespace

TForm_Bud_SetBudAndAcc::TForm_Bud_SetBudAndAcc(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_SetBudAndAcc"));
    setWindowTitle(QStringLiteral("ارتباط کدينگ بودجه با کدينگ حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    const QList<QPair<QString, QString>> codes{{QStringLiteral("Code"), QStringLiteral("کد")},
                                               {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                               {QStringLiteral("Type"), QStringLiteral("نوع مرکز مسئولیت")}};
    ADO_Bud = new DataSet(this);
    ADO_Acc = new DataSet(this);
    ADO_CostCenter = new DataSet(this);
    ADO_Links = new DataSet(this);
    MyDBGrid_Bud = fListGrid(ADO_Bud, codes, this);
    MyDBGrid_Bud->setObjectName(QStringLiteral("MyDBGrid_Bud"));
    MyDBGrid_Acc = fListGrid(ADO_Acc, codes, this);
    MyDBGrid_Acc->setObjectName(QStringLiteral("MyDBGrid_Acc"));
    MyDBGrid_Acc->SetOptions(MyDBGrid_Acc->Options() | dgMultiSelect);
    MyDBGrid_CostCenter = fListGrid(ADO_CostCenter,
                                    {{QStringLiteral("Code"), QStringLiteral("کد مرکز مسئولیت")},
                                     {QStringLiteral("Name"), QStringLiteral("عنوان مرکز مسئولیت")}},
                                    this);
    MyDBGrid_CostCenter->setObjectName(QStringLiteral("MyDBGrid_CostCenter"));
    MyDBGrid_Links = fListGrid(ADO_Links,
                               {{QStringLiteral("BCode"), QStringLiteral("کد")},
                                {QStringLiteral("BName"), QStringLiteral("عنوان")},
                                {QStringLiteral("Code"), QStringLiteral("کد مرتبط")},
                                {QStringLiteral("Name"), QStringLiteral("عنوان مرتبط")},
                                {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئولیت")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز مسئولیت")}},
                               this);
    MyDBGrid_Links->setObjectName(QStringLiteral("MyDBGrid_Links"));
    MyDBGrid_Links->SetOptions(MyDBGrid_Links->Options() | dgMultiSelect);

    RadioGroup_Level = new QButtonGroup(this);
    auto *levels = new QWidget(this);
    auto *levelRow = new QHBoxLayout(levels);
    levelRow->addWidget(new QLabel(QStringLiteral("انتخاب نوع کدینگ:"), levels));
    for (const BudLinkLevel &level : fBudLinkLevels()) {
        auto *radio = new QRadioButton(level.caption, levels);
        radio->setObjectName(QStringLiteral("RadioButton_Level%1").arg(int(level.level)));
        RadioGroup_Level->addButton(radio, int(level.level));
        levelRow->addWidget(radio);
    }
    levelRow->addStretch(1);
    CheckBox_CostCenter = new QCheckBox(QStringLiteral("انتخاب مرکز مسئولیت"), this);
    CheckBox_CostCenter->setObjectName(QStringLiteral("CheckBox_CostCenter"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setVisible(false);

    AclLinkChosen = fAddAction("AclLinkChosen", QStringLiteral("ارتباط ردیف های انتخابی"),
                               [this] { AclLinkExecute(false); });
    AclLinkAll =
        fAddAction("AclLinkAll", QStringLiteral("ارتباط همه ردیف ها"), [this] { AclLinkExecute(true); });
    AclLinkAll->setToolTip(
        QStringLiteral("همه کدهای حسابداری بدون ارتباط این سطح را به یک کد بودجه انتخاب شده مرتبط می کند"));
    AclRemoveLink =
        fAddAction("AclRemoveLink", QStringLiteral("حذف ارتباط"), [this] { AclRemoveExecute(false); });
    AclRemoveAll =
        fAddAction("AclRemoveAll", QStringLiteral("حذف همه ارتباط ها"), [this] { AclRemoveExecute(true); });
    AclExport = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Links, MyDBGrid_Links, windowTitle(), windowTitle());
    });
    AclSelectFormal = fAddAction("AclSelectFormal", QStringLiteral("انتخاب از لیست تفضیلی"), [this] {
        BudSelectFormalOptions options;
        options.tableName.clear();
        options.kinds = {fLevelKind(vLevel)};
        const BudFormalChoice choice = fBudSelectFormal(this, options);
        if (choice.RNFormal) ADO_Bud->locate({QStringLiteral("RecNo")}, {choice.RNFormal});
    });
    auto *title = new QToolBar(this);
    title->addActions({AclExit, AclExport, AclSelectFormal});
    auto *buttons = new QToolBar(this);
    buttons->setOrientation(Qt::Vertical);
    buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons->addActions({AclLinkChosen, AclLinkAll, AclRemoveLink, AclRemoveAll});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(levels);
    auto *row = new QHBoxLayout;
    row->addWidget(fBox(QStringLiteral("کدینگ بودجه"), MyDBGrid_Bud, this), 3);
    auto *acc = new QVBoxLayout;
    acc->addWidget(fBox(QStringLiteral("کدینگ حسابداری"), MyDBGrid_Acc, this), 2);
    acc->addWidget(CheckBox_CostCenter);
    acc->addWidget(MyDBGrid_CostCenter, 1);
    row->addLayout(acc, 3);
    auto *middle = new QVBoxLayout;
    middle->addWidget(buttons);
    middle->addWidget(ProgressBar);
    middle->addStretch(1);
    row->addLayout(middle);
    row->addWidget(fBox(QStringLiteral("کد های مرتبط"), MyDBGrid_Links, this), 4);
    layout->addLayout(row, 1);

    connect(RadioGroup_Level, &QButtonGroup::idClicked, this,
            [this](int id) { pChooseLevel(LinkLevel(id)); });
    pBrowseOnly();
    resize(1200, 640);
    setWindowState(Qt::WindowMaximized);
    if (QAbstractButton *first = RadioGroup_Level->button(int(LinkLevel::Group))) first->setChecked(true);
    pChooseLevel(LinkLevel::Group);
}

TForm_Bud_SetBudAndAcc::~TForm_Bud_SetBudAndAcc() = default;

int TForm_Bud_SetBudAndAcc::fLevelKind(LinkLevel level)
{
    static const QHash<LinkLevel, BudStateFormal> kinds{{LinkLevel::CostCenter, BudStateFormal::CostCenter},
                                                        {LinkLevel::Project, BudStateFormal::Project},
                                                        {LinkLevel::Other, BudStateFormal::Other},
                                                        {LinkLevel::Persona, BudStateFormal::Persona},
                                                        {LinkLevel::Company, BudStateFormal::Company},
                                                        {LinkLevel::Credibility, BudStateFormal::Credibility},
                                                        {LinkLevel::Cellar, BudStateFormal::Cellar}};
    return int(kinds.value(level, BudStateFormal(0)));
}

void TForm_Bud_SetBudAndAcc::pChooseLevel(LinkLevel level)
{
    vLevel = level;
    try {
        pOpenBudLinkCodes(*ADO_Bud, level, LinkSide::Budget);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclSelectFormal->setEnabled(fLevelKind(level) != 0);
    const bool moein = level == LinkLevel::Moein;
    CheckBox_CostCenter->setVisible(moein);
    MyDBGrid_CostCenter->setVisible(moein);
    // The kind of a centre at the centres' level, the centre of a Moein link at the Moeins'.
    // Through the grids' own columns: a view's column numbers count the row indicator too.
    MyDBGrid_Bud->Columns()[2]->SetVisible(level == LinkLevel::CostCenter);
    MyDBGrid_Acc->Columns()[2]->SetVisible(level == LinkLevel::CostCenter);
    MyDBGrid_Links->Columns()[4]->SetVisible(moein);
    MyDBGrid_Links->Columns()[5]->SetVisible(moein);
    pReadAccounting();
}

void TForm_Bud_SetBudAndAcc::pReadAccounting()
{
    const QList<QPair<DataSet *, LinkSide>> lists{
        {ADO_Acc, LinkSide::Accounting}, {ADO_CostCenter, LinkSide::Centres}, {ADO_Links, LinkSide::Links}};
    try {
        for (const auto &[list, side] : lists) {
            if (list == ADO_CostCenter && vLevel != LinkLevel::Moein) {
                list->close();
                continue;
            }
            const QString key =
                list->isOpen() && !list->isEmpty() ? list->asString(QStringLiteral("RecNo")) : QString();
            pOpenBudLinkCodes(*list, vLevel, side);
            if (!key.isEmpty()) list->locate({QStringLiteral("RecNo")}, {key});
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

int TForm_Bud_SetBudAndAcc::fBudRecNo() const
{
    const int recNo = ADO_Bud->isEmpty() ? 0 : ADO_Bud->value(QStringLiteral("RecNo")).toInt();
    if (recNo == 0) pMsgInfo(QStringLiteral("لطفا کدینگ بودجه را انتخاب نمایید"));
    return recNo;
}

void TForm_Bud_SetBudAndAcc::AclLinkExecute(bool all)
{
    const int budget = fBudRecNo();
    if (budget == 0 || ADO_Acc->isEmpty()) return;
    QStringList rows;
    if (all) {
        ADO_Acc->fetchAll();
        // Every code still unlinked goes to the one budget code chosen; the user sees how many and to which
        // before anything is written.
        const QString question =
            QStringLiteral(
                "همه %1 کد حسابداری بدون ارتباط این سطح (فهرست «کدینگ حسابداری») به کد بودجه «%2 %3»"
                " مرتبط می شوند. آیا ادامه می دهید؟")
                .arg(ADO_Acc->recordCount())
                .arg(ADO_Bud->asString(QStringLiteral("Code")), ADO_Bud->asString(QStringLiteral("Name")));
        if (fMsgYesNo(question, MsgDlgBtn::Yes) != mrYes) return;
        for (int row = 0; row < ADO_Acc->recordCount(); ++row)
            rows << ADO_Acc->valueAt(row, QStringLiteral("RecNo")).toString();
    } else {
        rows = MyDBGrid_Acc->fChosenValues(QStringLiteral("RecNo"));
    }
    const QVariant centre =
        vLevel == LinkLevel::Moein && CheckBox_CostCenter->isChecked() && !ADO_CostCenter->isEmpty()
            ? ADO_CostCenter->value(QStringLiteral("RecNo"))
            : QVariant();
    const QVariant period =
        Budget().ActiveBudgetRecNo > 0 ? QVariant(Budget().ActiveBudgetRecNo) : QVariant();
    pEachRow(rows, ProgressBar,
             [&](const QString &acc) { pBudLinkCode(vLevel, budget, acc.toInt(), centre, period); });
    pReadAccounting();
}

void TForm_Bud_SetBudAndAcc::AclRemoveExecute(bool all)
{
    if (fBudRecNo() == 0 || ADO_Links->isEmpty()) return;
    QStringList rows;
    if (all) {
        // Every link the list shows (after its search), asked first.
        if (fMsgYesNo(QStringLiteral("آیا همه ارتباط های نمایش داده شده حذف شود؟"), MsgDlgBtn::No) != mrYes)
            return;
        ADO_Links->fetchAll();
        for (int row = 0; row < ADO_Links->recordCount(); ++row)
            rows << ADO_Links->valueAt(row, QStringLiteral("RecNo")).toString();
    } else {
        if (fMsgYesNo(QStringLiteral("آیا ارتباط ردیف انتخاب شده حذف شود؟"), MsgDlgBtn::No) != mrYes) return;
        rows << ADO_Links->asString(QStringLiteral("RecNo"));
    }
    pEachRow(rows, ProgressBar, [](const QString &link) { pBudUnlinkCode(link.toInt()); });
    ADO_Links->clearFilter();
    pReadAccounting();
}

TForm_Bud_ProjectRelatedObjects::TForm_Bud_ProjectRelatedObjects(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ProjectRelatedObjects"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Products = new DataSet(this);
    ADO_Projects = new DataSet(this);
    ADO_Links = new DataSet(this);
    MyDBGrid_Products = fListGrid(
        ADO_Products,
        {{QStringLiteral("Code"), QStringLiteral("کد ")}, {QStringLiteral("Name"), QStringLiteral("نام ")}},
        this);
    MyDBGrid_Products->setObjectName(QStringLiteral("MyDBGrid_Products"));
    MyDBGrid_Products->SetOptions(MyDBGrid_Products->Options() | dgMultiSelect);
    MyDBGrid_Projects = fListGrid(ADO_Projects,
                                  {{QStringLiteral("Name"), QStringLiteral("گروه فعالیت")},
                                   {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                   {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")}},
                                  this);
    MyDBGrid_Projects->setObjectName(QStringLiteral("MyDBGrid_Projects"));
    MyDBGrid_Links = fListGrid(ADO_Links,
                               {{QStringLiteral("Code"), QStringLiteral("کد ")},
                                {QStringLiteral("Name"), QStringLiteral("نام ")},
                                {QStringLiteral("NameGroup"), QStringLiteral("گروه فعالیت")},
                                {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")}},
                               this);
    MyDBGrid_Links->setObjectName(QStringLiteral("MyDBGrid_Links"));
    MyDBGrid_Links->SetOptions(MyDBGrid_Links->Options() | dgMultiSelect);
    for (TMyDBGrid *grid : {MyDBGrid_Products, MyDBGrid_Links})
        grid->setToolTip(QStringLiteral("انتخاب همه Ctrl+A"));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    Label_Kind = new QLabel(QStringLiteral("نوع موجودی:"), this);
    Label_ProjectRouter = new QLabel(this);
    Label_LinkRouter = new QLabel(this);
    AclLink = fAddAction("AclLink", QStringLiteral("ایجاد ارتباط"), [this] { AclLinkExecute(); });
    AclUnlink = fAddAction("AclUnlink", QStringLiteral("حذف ارتباط"), [this] { AclUnlinkExecute(); });
    AclExport = fAddAction("AclExport", QStringLiteral("گزارش اکسل"), [this] {
        pExportList(this, ADO_Links, MyDBGrid_Links,
                    windowTitle() + QStringLiteral(" : ") + ComboBox_Kind->currentText(), windowTitle());
    });
    AclExport->setToolTip(QStringLiteral("خروجي به"));
    auto *title = new QToolBar(this);
    title->addWidget(Label_Kind);
    title->addWidget(ComboBox_Kind);
    title->addActions({AclLink, AclUnlink, AclExport, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto *row = new QHBoxLayout;
    row->addWidget(MyDBGrid_Products, 1);
    auto *projects = new QVBoxLayout;
    projects->addWidget(MyDBGrid_Projects, 1);
    projects->addWidget(Label_ProjectRouter);
    row->addLayout(projects, 1);
    auto *links = new QVBoxLayout;
    links->addWidget(MyDBGrid_Links, 1);
    links->addWidget(Label_LinkRouter);
    row->addLayout(links, 1);
    layout->addLayout(row, 1);
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, [this] { pReadProducts(); });
    connect(MyDBGrid_Projects->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Label_ProjectRouter->setText(ADO_Projects->asString(QStringLiteral("NameRouter"))); });
    connect(MyDBGrid_Links->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Label_LinkRouter->setText(ADO_Links->asString(QStringLiteral("NameRouter"))); });
    pBrowseOnly();
    resize(1200, 620);
    setWindowState(Qt::WindowMaximized);
}

TForm_Bud_ProjectRelatedObjects::~TForm_Bud_ProjectRelatedObjects() = default;

void TForm_Bud_ProjectRelatedObjects::pManageForm(int mode)
{
    if (mode != int(LinkProducts::Items) && mode != int(LinkProducts::Services)) return;
    vKingTag = mode;
    const bool items = fProducts() == LinkProducts::Items;
    const QString word = items ? QStringLiteral("کالا") : QStringLiteral("خدمات");
    setWindowTitle(items ? QStringLiteral("ارتباط بین انواع موجودی و فعالیت")
                         : QStringLiteral("ارتباط بین خدمات و فعالیت"));
    for (TMyDBGrid *grid : {MyDBGrid_Products, MyDBGrid_Links}) {
        grid->model()->setHeaderData(0, Qt::Horizontal, QString(QStringLiteral("کد ") + word));
        grid->model()->setHeaderData(1, Qt::Horizontal, QString(QStringLiteral("نام ") + word));
    }
    Label_Kind->setVisible(items);
    ComboBox_Kind->setVisible(items);
    try {
        QSignalBlocker block(ComboBox_Kind);
        ComboBox_Kind->clear();
        pAddCellarKinds(ComboBox_Kind);
        pOpenBudLinkProjects(*ADO_Projects);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadProducts();
}

void TForm_Bud_ProjectRelatedObjects::pReadProducts()
{
    if (vKingTag == 0) return;
    const QString kind = ComboBox_Kind->currentData().toString();
    try {
        pOpenBudUnlinkedProducts(*ADO_Products, fProducts(), kind);
        pOpenBudProductLinks(*ADO_Links, fProducts(), kind);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

LinkProducts TForm_Bud_ProjectRelatedObjects::fProducts() const
{
    return LinkProducts(vKingTag);
}

void TForm_Bud_ProjectRelatedObjects::AclLinkExecute()
{
    if (vKingTag == 0 || ADO_Products->isEmpty() || ADO_Projects->isEmpty()) return;
    const QVariant project = ADO_Projects->value(QStringLiteral("RecNo"));
    const QVariant group = ADO_Projects->value(QStringLiteral("GroupFormal"));
    pEachRow(MyDBGrid_Products->fChosenValues(QStringLiteral("RecNo")), nullptr,
             [&](const QString &product) { pBudLinkProduct(fProducts(), product.toInt(), project, group); });
    pReadProducts();
}

void TForm_Bud_ProjectRelatedObjects::AclUnlinkExecute()
{
    if (ADO_Links->isEmpty()) return;
    const QStringList links = MyDBGrid_Links->fChosenValues(QStringLiteral("Id"));
    if (fMsgYesNo(QStringLiteral("آیا ارتباط ردیف های انتخاب شده حذف شود؟"), MsgDlgBtn::No) != mrYes) return;
    pEachRow(links, nullptr, [](const QString &link) { pBudUnlinkProduct(link.toInt()); });
    pReadProducts();
}
