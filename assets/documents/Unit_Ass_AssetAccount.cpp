#include "documents/Unit_Ass_AssetAccount.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "documents/Unit_Ass_DocumentsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_Function.h"
#include "register/Unit_Ass_RegisterData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
// The window with all its parts, in two columns.
constexpr QSize WholeSize(1180, 560);

TMyEdit *fRate(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->SetEditMode(edReal);
    edit->setMaxLength(8);
    return edit;
}

Money fMoneyOf(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().isEmpty() ? QStringLiteral("0") : edit->MainValue())
        .value_or(Money());
}

} // namespace

TForm_Ass_AssetAccount::TForm_Ass_AssetAccount(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetAccount"));
    setWindowTitle(QStringLiteral("اطلاعات حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    vBalloonNew = vBalloonChanged = 1;
    ADO_Asset = new DataSet(this);

    auto *view = GroupBox_View = new QGroupBox(this);
    auto *v = new QGridLayout(view);
    Edit_NoPlaque = fAssShown(this);
    Edit_NameAsset = fAssShown(this);
    Edit_Method = fAssShown(this);
    Edit_Qty = fAssShown(this);
    CheckBox_AssignAll = new QCheckBox(QStringLiteral("اختصاص براي همه"), this);
    CheckBox_Share = new QCheckBox(QStringLiteral("تسهيم قيمت"), this);
    connect(CheckBox_AssignAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on) CheckBox_Share->setChecked(false);
    });
    connect(CheckBox_Share, &QCheckBox::toggled, this, [this](bool on) {
        if (on) CheckBox_AssignAll->setChecked(false);
    });
    v->addWidget(new QLabel(QStringLiteral("شماره پلاک :")), 0, 0);
    v->addWidget(Edit_NoPlaque, 0, 1);
    v->addWidget(new QLabel(QStringLiteral("عنوان دارايي :")), 0, 2);
    v->addWidget(Edit_NameAsset, 0, 3);
    v->addWidget(new QLabel(QStringLiteral("نرخ و روش :")), 1, 0);
    v->addWidget(Edit_Method, 1, 1);
    v->addWidget(new QLabel(QStringLiteral("تعداد :")), 1, 2);
    v->addWidget(Edit_Qty, 1, 3);
    auto *assign = new QGroupBox(QStringLiteral("تخصيص گروهي براي رسيد"), this);
    auto *as = new QHBoxLayout(assign);
    as->addWidget(CheckBox_AssignAll);
    as->addWidget(CheckBox_Share);
    v->addWidget(assign, 2, 0, 1, 4);

    auto *amounts = GroupBox_Amounts = new QGroupBox(QStringLiteral("مبلغ سند "), this);
    auto *m = new QGridLayout(amounts);
    MyEdit_Price = fAssAmountEdit(this);
    MyEdit_RialDiscount = fAssAmountEdit(this);
    MyEdit_CentDiscount = fRate(this);
    MyEdit_RialCentDiscount = fAssAmountEdit(this, true);
    MyEdit_PriceFix = fAssAmountEdit(this);
    MyEdit_PriceOther = fAssAmountEdit(this);
    MyEdit_Total = fAssAmountEdit(this, true);
    Label_DepStock = new QLabel(QStringLiteral("استهلاک انباشته :"), this);
    MyEdit_DepStock = fAssAmountEdit(this);
    MyEdit_MaxPricePaper = fAssAmountEdit(this);
    MyEdit_FactorNo = new TMyEdit(this);
    MyEdit_FactorNo->setMaxLength(10);
    const auto put = [](QGridLayout *grid, int r, int c, QWidget *label, QWidget *field) {
        grid->addWidget(label, r, c * 2);
        grid->addWidget(field, r, c * 2 + 1);
    };
    put(m, 0, 0, new QLabel(QStringLiteral("قيمت خريد :")), MyEdit_Price);
    put(m, 0, 1, new QLabel(QStringLiteral("تخفيف ريال :")), MyEdit_RialDiscount);
    put(m, 1, 0, new QLabel(QStringLiteral("تخفيف درصد :")), MyEdit_CentDiscount);
    m->addWidget(MyEdit_RialCentDiscount, 1, 3);
    put(m, 2, 0, new QLabel(QStringLiteral("هزينه نصب و راه اندازي :")), MyEdit_PriceFix);
    put(m, 2, 1, new QLabel(QStringLiteral("ساير هزينه ها :")), MyEdit_PriceOther);
    put(m, 3, 0, new QLabel(QStringLiteral("قيمت تمام شده :")), MyEdit_Total);
    put(m, 3, 1, Label_DepStock, MyEdit_DepStock);
    put(m, 4, 0, new QLabel(QStringLiteral("ارزش اسقاط :")), MyEdit_MaxPricePaper);
    put(m, 4, 1, new QLabel(QStringLiteral("شماره فاکتورخريد :")), MyEdit_FactorNo);
    // The seller of a renewal price change, a person or a company.
    Label_Seller = new QLabel(QStringLiteral("فروشنده :"), this);
    Edit_NameSeller = fAssShown(this);
    auto *seller = new QHBoxLayout;
    seller->addWidget(Edit_NameSeller);
    seller->addWidget(fPicker(AclSelectSeller, "AclSelectSeller", [this] {
        pPickFormal(QStringLiteral("لیست تفضیلی ها"),
                    QStringLiteral(" And Active = 1 And StateFormal In (2,3)"), nullptr, Edit_NameSeller,
                    vSeller, vSellerKind, vSellerGroup);
    }));
    m->addWidget(Label_Seller, 5, 0);
    m->addLayout(seller, 5, 1, 1, 3);

    GroupBox_Tax = new QGroupBox(QStringLiteral("محاسبه ارزش افزوده بر مبناي"), this);
    auto *t = new QGridLayout(GroupBox_Tax);
    CheckBox_IsPrice = new QCheckBox(QStringLiteral("قيمت خريد"), this);
    CheckBox_IsPriceFix = new QCheckBox(QStringLiteral("هزينه نصب و راه اندازي"), this);
    CheckBox_IsPriceOther = new QCheckBox(QStringLiteral("ساير هزينه ها"), this);
    MyEdit_Tax = fRate(this);
    MyEdit_Toll = fRate(this);
    MyEdit_RialTax = fAssAmountEdit(this, true);
    MyEdit_RialToll = fAssAmountEdit(this, true);
    t->addWidget(CheckBox_IsPrice, 0, 0);
    t->addWidget(CheckBox_IsPriceFix, 0, 1);
    t->addWidget(CheckBox_IsPriceOther, 0, 2);
    t->addWidget(new QLabel(QStringLiteral("ماليات بر ارزش افزوده :")), 1, 0);
    t->addWidget(MyEdit_Tax, 1, 1);
    t->addWidget(MyEdit_RialTax, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("عوارض بر ارزش افزوده :")), 2, 0);
    t->addWidget(MyEdit_Toll, 2, 1);
    t->addWidget(MyEdit_RialToll, 2, 2);

    GroupBox_Account = new QGroupBox(QStringLiteral("حساب مقابل"), this);
    auto *ac = new QGridLayout(GroupBox_Account);
    const auto account = [&](int r, const QString &label, TMyEdit *&code, QLineEdit *&name, QAction *&action,
                             const char *actionName, const std::function<void()> &run) {
        code = new TMyEdit(this);
        code->setMaximumWidth(140);
        name = fAssShown(this);
        ac->addWidget(new QLabel(label), r, 0);
        ac->addWidget(code, r, 1);
        ac->addWidget(fPicker(action, actionName, run), r, 2);
        ac->addWidget(name, r, 3);
    };
    account(0, QStringLiteral("حساب معين :"), MyEdit_CodeMoein, Edit_NameMoein, AclSelectMoein,
            "AclSelectMoein", [this] {
                if (const QString code = fAssPickMoein(this); !code.isEmpty())
                    MyEdit_CodeMoein->setText(code);
            });
    account(1, QStringLiteral("حساب تفضيلي :"), MyEdit_CodeFormal, Edit_NameFormal, AclSelectFormal,
            "AclSelectFormal", [this] {
                // Only the kinds the subsidiary account takes ("0" matches none).
                QStringList kinds;
                for (int kind : fAssMoeinFormalKinds(vMoeinFormal))
                    kinds << QString::number(kind);
                pPickFormal(QStringLiteral("لیست تفضیلی ها"),
                            QStringLiteral(" And Active = 1 And StateFormal In (%1)")
                                .arg(kinds.isEmpty() ? QStringLiteral("0") : kinds.join(u',')),
                            MyEdit_CodeFormal, Edit_NameFormal, vFormal, vFormalKind, vGroupFormal);
            });
    QVariant kind;
    account(2, QStringLiteral("حساب مرکز مسئوليت :"), MyEdit_CodeCostCenter, Edit_NameCostCenter,
            AclSelectCostCenter, "AclSelectCostCenter", [this, kind]() mutable {
                pPickFormal(QStringLiteral("لیست مراکز مسئولیت"),
                            QStringLiteral(" And Active = 1 And StateFormal = 4"), MyEdit_CodeCostCenter,
                            Edit_NameCostCenter, vCostCenter, kind, vGroupCostCenter);
            });
    account(3, QStringLiteral("حساب فعالیت:"), MyEdit_CodeProject, Edit_NameProject, AclSelectProject,
            "AclSelectProject", [this, kind]() mutable {
                pPickFormal(QStringLiteral("لیست فعالیت ها"),
                            QStringLiteral(" And Active = 1 And StateFormal = 5"), MyEdit_CodeProject,
                            Edit_NameProject, vProject, kind, vGroupProject);
            });
    connect(MyEdit_CodeMoein, &QLineEdit::textChanged, this, [this] { pResolveMoein(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclExit});
    AclEdit->setText(QStringLiteral("ويرايش"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    // Two columns, the asset and its amounts beside the tax and the counter account, so that the whole
    // window, «حساب مقابل» too, stays inside a 1366x768 screen.
    auto *columns = new QHBoxLayout;
    auto *first = new QVBoxLayout;
    first->addWidget(view);
    first->addWidget(amounts);
    first->addStretch();
    auto *second = new QVBoxLayout;
    second->addWidget(GroupBox_Tax);
    second->addWidget(GroupBox_Account);
    second->addStretch();
    columns->addLayout(first, 1);
    columns->addLayout(second, 1);
    layout->addLayout(columns);
    addEditControls({CheckBox_AssignAll, CheckBox_Share, MyEdit_Price, MyEdit_RialDiscount,
                     MyEdit_CentDiscount, MyEdit_PriceFix, MyEdit_PriceOther, MyEdit_DepStock,
                     MyEdit_MaxPricePaper, MyEdit_FactorNo, CheckBox_IsPrice, CheckBox_IsPriceFix,
                     CheckBox_IsPriceOther, MyEdit_Tax, MyEdit_Toll, MyEdit_CodeMoein, MyEdit_CodeFormal,
                     MyEdit_CodeCostCenter, MyEdit_CodeProject});
    for (QAction *picker :
         {AclSelectMoein, AclSelectFormal, AclSelectCostCenter, AclSelectProject, AclSelectSeller})
        connect(AclOk, &QAction::enabledChanged, picker, &QAction::setEnabled);
    for (TMyEdit *edit : {MyEdit_Price, MyEdit_RialDiscount, MyEdit_CentDiscount, MyEdit_PriceFix,
                          MyEdit_PriceOther, MyEdit_Tax, MyEdit_Toll})
        connect(edit, &QLineEdit::editingFinished, this, [this] { pCalculate(); });
    for (QCheckBox *box : {CheckBox_IsPrice, CheckBox_IsPriceFix, CheckBox_IsPriceOther})
        connect(box, &QCheckBox::toggled, this, [this] { pCalculate(); });
    setDataSet(ADO_Asset);
    resize(WholeSize);
}

TForm_Ass_AssetAccount::~TForm_Ass_AssetAccount()
{
    setDataSet(nullptr);
}

QToolButton *TForm_Ass_AssetAccount::fPicker(QAction *&action, const char *name,
                                             const std::function<void()> &run)
{
    action = fAddAction(name, QStringLiteral("..."), [this, run] {
        if (fEditing()) run();
    });
    action->setIconText(QStringLiteral("..."));
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    return button;
}

void TForm_Ass_AssetAccount::pManagerForm(int kind)
{
    vIndexDocument = kind;
    // The documents' accounts are edited under their windows' account buttons' rights.
    const int rights[][2] = {{3501, 3537}, {3502, 3545}, {3503, 3553}, {3504, 3561}, {3521, 3603},
                             {3522, 3609}, {3523, 3615}, {3524, 3621}, {3543, 3623}};
    for (const auto &r : rights)
        if (r[0] == kind) pSetRight(Verb::Edit, r[1]);
    Label_DepStock->setVisible(kind == 3504);
    MyEdit_DepStock->setVisible(kind == 3504);
    GroupBox_Tax->setVisible(kind == 3501);
    GroupBox_View->setVisible(!fForDocument());
    GroupBox_Amounts->setVisible(!fForDocument());
    Label_Seller->setVisible(kind == 3543);
    Edit_NameSeller->setVisible(kind == 3543);
    // The account box alone needs no more than its four rows.
    resize(fForDocument() ? QSize(640, 240) : WholeSize);
    GroupBox_Account->setTitle(kind == 3521 || kind == 3522 ? QStringLiteral("حساب هزینه")
                                                            : QStringLiteral("حساب مقابل"));
}

void TForm_Ass_AssetAccount::pSetAsset(int asset)
{
    vKeyFields = {QStringLiteral("DRecNo")};
    vAsset = asset;
    vSaved = false;
    GroupBox_Amounts->setEnabled(true);
    pOpenAssAssetAccount(*ADO_Asset, asset);
    AclSearchExecute();
}

void TForm_Ass_AssetAccount::pSetDocument(int recNo)
{
    vKeyFields = {QStringLiteral("RecNo")};
    vDocument = recNo;
    vSaved = false;
    // The same account columns on the exit's or the change's header; a change with its asset, seller and
    // what holds it.
    pOpenAssDocumentAccount(*ADO_Asset, vIndexDocument, recNo);
    // The purchase belongs to a renewal; once depreciation or a later operation holds the change it is
    // shown only (the server refuses a change to it).
    GroupBox_Amounts->setVisible(fChangeAmounts());
    GroupBox_Amounts->setEnabled(!fChangeAmounts() || ADO_Asset->value(QStringLiteral("Held")).isNull());
    AclSearchExecute();
}

void TForm_Ass_AssetAccount::AclClearExecute()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QCheckBox *b : findChildren<QCheckBox *>())
        b->setChecked(false);
    vMoein = vFormal = vFormalKind = vGroupFormal = vCostCenter = vGroupCostCenter = vProject =
        vGroupProject = vSeller = vSellerKind = vSellerGroup = QVariant();
}

bool TForm_Ass_AssetAccount::fChangeAmounts() const
{
    if (vIndexDocument != 3543 || vDocument == 0 || ADO_Asset->isEmpty()) return false;
    const auto kind = static_cast<AssPriceChange>(ADO_Asset->value(QStringLiteral("IndexStatus")).toInt());
    return kind == AssPriceChange::RenewalNewLife || kind == AssPriceChange::RenewalFormerLife;
}

void TForm_Ass_AssetAccount::AclFetchExecute()
{
    AclClearExecute();
    const DataSet &r = *ADO_Asset;
    if (fForDocument()) {
        pFetchAccounts(r);
        if (fChangeAmounts()) {
            pFetchAmounts(r);
            Edit_NameSeller->setText(r.asString(QStringLiteral("NameSeller")));
            vSeller = r.value(QStringLiteral("RNPersona")).isNull() ? r.value(QStringLiteral("RNCompany"))
                                                                    : r.value(QStringLiteral("RNPersona"));
            vSellerKind = r.value(QStringLiteral("SellerKind"));
        }
        return;
    }
    Edit_NoPlaque->setText(r.asString(QStringLiteral("NoPlaque")));
    Edit_NameAsset->setText(r.asString(QStringLiteral("NameAsset")));
    const AssGroupRule rule = fAssGroupRule(r.value(QStringLiteral("RNGroup")).toInt());
    Edit_Method->setText(pAssDepCaption(rule.style, r.value(QStringLiteral("Value")).toInt()));
    Edit_Qty->setText(fAssLineQty(r.value(QStringLiteral("RecNo"))));
    pFetchAmounts(r);
    pFetchAccounts(r);
}

void TForm_Ass_AssetAccount::pFetchAmounts(const DataSet &r)
{
    const auto amount = [&r](TMyEdit *edit, const char *field) {
        const Money value = Money::fromText(r.asString(QLatin1String(field))).value_or(Money());
        edit->setText(value.isZero() ? QString() : fAssWhole(value));
    };
    amount(MyEdit_Price, "Price");
    amount(MyEdit_RialDiscount, "RialDiscount");
    MyEdit_CentDiscount->setText(
        Money::fromText(r.asString(QStringLiteral("CentDiscount"))).value_or(Money()).toString());
    amount(MyEdit_RialCentDiscount, "RialCentDiscount");
    amount(MyEdit_PriceFix, "PriceFix");
    amount(MyEdit_PriceOther, "PriceOther");
    amount(MyEdit_Total, "Total");
    amount(MyEdit_DepStock, "DepStock");
    amount(MyEdit_MaxPricePaper, "MaxPricePaper");
    amount(MyEdit_RialTax, "RialTax");
    amount(MyEdit_RialToll, "RialToll");
    MyEdit_Tax->setText(Money::fromText(r.asString(QStringLiteral("Tax"))).value_or(Money()).toString());
    MyEdit_Toll->setText(Money::fromText(r.asString(QStringLiteral("Toll"))).value_or(Money()).toString());
    MyEdit_FactorNo->setText(r.asString(QStringLiteral("FactorNo")));
    CheckBox_IsPrice->setChecked(r.value(QStringLiteral("IsPrice")).toInt() != 0);
    CheckBox_IsPriceFix->setChecked(r.value(QStringLiteral("IsPriceFix")).toInt() != 0);
    CheckBox_IsPriceOther->setChecked(r.value(QStringLiteral("IsPriceOther")).toInt() != 0);
}

void TForm_Ass_AssetAccount::pFetchAccounts(const DataSet &r)
{
    MyEdit_CodeMoein->setText(r.asString(QStringLiteral("CodeMoein")));
    MyEdit_CodeFormal->setText(r.asString(QStringLiteral("CodeFormal")));
    Edit_NameFormal->setText(r.asString(QStringLiteral("NameFormal")));
    vFormal = QVariant();
    for (const char *f : {"AccRNPersona", "AccRNCompany", "AccRNAccountBank", "AccRNOther", "AccRNCellar"})
        if (!r.value(QLatin1String(f)).isNull()) vFormal = r.value(QLatin1String(f));
    vFormalKind = r.value(QStringLiteral("StateFormal"));
    vGroupFormal = r.value(QStringLiteral("AccGroupFormal"));
    MyEdit_CodeCostCenter->setText(r.asString(QStringLiteral("CodeCostCenter")));
    vCostCenter = r.value(QStringLiteral("AccRNCostCenter"));
    vGroupCostCenter = r.value(QStringLiteral("AccGroupCostCenter"));
    MyEdit_CodeProject->setText(r.asString(QStringLiteral("CodeProject")));
    vProject = r.value(QStringLiteral("AccRNProject"));
    vGroupProject = r.value(QStringLiteral("AccGroupProject"));
}

void TForm_Ass_AssetAccount::pResolveMoein()
{
    vMoein = QVariant();
    vMoeinFormal.clear();
    Edit_NameMoein->clear();
    const AssMoein account = fAssActiveMoein(MyEdit_CodeMoein->text().trimmed());
    if (account.recNo.isValid()) {
        vMoein = account.recNo;
        Edit_NameMoein->setText(account.name);
        vMoeinFormal = account.formal;
    }
    pApplyMoein();
}

void TForm_Ass_AssetAccount::pApplyMoein()
{
    // The detail levels follow the subsidiary account's kinds, as a voucher line's do: a level it does not
    // take is emptied and closed. The server refuses the same for every writer.
    const bool editing = fEditing();
    const bool formal = fMoeinTakesFormal(vMoeinFormal);
    const bool costCenter = vMoeinFormal.contains(QLatin1String("{4}"));
    const bool project = vMoeinFormal.contains(QLatin1String("{5}"));
    const auto level = [editing](bool on, TMyEdit *code, QLineEdit *name, QAction *picker,
                                 std::initializer_list<QVariant *> values) {
        if (!on && editing) {
            code->clear();
            name->clear();
            for (QVariant *v : values)
                *v = QVariant();
        }
        code->setReadOnly(!editing || !on);
        picker->setEnabled(editing && on);
    };
    level(formal, MyEdit_CodeFormal, Edit_NameFormal, AclSelectFormal,
          {&vFormal, &vFormalKind, &vGroupFormal});
    level(costCenter, MyEdit_CodeCostCenter, Edit_NameCostCenter, AclSelectCostCenter,
          {&vCostCenter, &vGroupCostCenter});
    level(project, MyEdit_CodeProject, Edit_NameProject, AclSelectProject, {&vProject, &vGroupProject});
}

void TForm_Ass_AssetAccount::pPickFormal(const QString &title, const QString &condition, TMyEdit *code,
                                         QLineEdit *name, QVariant &recNo, QVariant &kind, QVariant &group)
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), title, QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), QStringLiteral("CodeFormal"), QStringLiteral("کد"), condition,
                  false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    recNo = list.ADO_MultiList->value(QStringLiteral("RecNo"));
    kind = list.ADO_MultiList->value(QStringLiteral("StateFormal"));
    group = list.ADO_MultiList->value(QStringLiteral("RNGroupFormal"));
    if (code) code->setText(list.ADO_MultiList->asString(QStringLiteral("CodeFormal")));
    name->setText(list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
}

void TForm_Ass_AssetAccount::pCalculate()
{
    const Money price = fMoneyOf(MyEdit_Price);
    const Money discount = fMoneyOf(MyEdit_RialDiscount);
    const Money percent = fMoneyOf(MyEdit_CentDiscount);
    const Money hundred = *Money::fromText(u"100");
    const Money cent = (Exact(price) * Exact(percent) / Exact(hundred)).convert(0);
    const Money fix = fMoneyOf(MyEdit_PriceFix);
    const Money other = fMoneyOf(MyEdit_PriceOther);
    MyEdit_RialCentDiscount->setText(cent.isZero() ? QString() : fAssWhole(cent));
    const Money total = price - discount - cent + fix + other;
    MyEdit_Total->setText(total.isZero() ? QString() : fAssWhole(total));
    Money base;
    if (CheckBox_IsPrice->isChecked()) base += price - discount - cent;
    if (CheckBox_IsPriceFix->isChecked()) base += fix;
    if (CheckBox_IsPriceOther->isChecked()) base += other;
    const Money tax = (Exact(fMoneyOf(MyEdit_Tax)) * Exact(base) / Exact(hundred)).convert(0);
    const Money toll = (Exact(base) * Exact(fMoneyOf(MyEdit_Toll)) / Exact(hundred)).convert(0);
    MyEdit_RialTax->setText(tax.isZero() ? QString() : fAssWhole(tax));
    MyEdit_RialToll->setText(toll.isZero() ? QString() : fAssWhole(toll));
}

void TForm_Ass_AssetAccount::AclEditExecute()
{
    if (fForDocument()) {
        // A posted document's accounts are shown, not changed; the server refuses the same.
        if (vDocument == 0 || ADO_Asset->value(QStringLiteral("AdvertNo")).toInt() > 0) return;
        TFormBase::AclEditExecute();
        if (fEditing()) pApplyMoein();
        return;
    }
    if (vAsset == 0 || fVerbDenied(Verb::Edit)) return;
    const QString held = fAssAssetHeld(vAsset);
    if (!held.isEmpty()) {
        pMsgError(held);
        return;
    }
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    pApplyMoein();
    const bool several = Edit_Qty->text().toInt() > 1;
    CheckBox_AssignAll->setEnabled(several);
    CheckBox_Share->setEnabled(several);
}

QVariantMap TForm_Ass_AssetAccount::fAccount(bool onlyAccounts) const
{
    QVariantMap a;
    a[QStringLiteral("DRecNo")] = vAsset;
    a[QStringLiteral("OnlyAccounts")] = onlyAccounts ? 1 : 0;
    a[QStringLiteral("Scope")] = int(CheckBox_Share->isChecked()       ? AssScope::Share
                                     : CheckBox_AssignAll->isChecked() ? AssScope::AssignAll
                                                                       : AssScope::Asset);
    const auto text = [](const TMyEdit *edit) {
        return edit->MainValue().isEmpty() ? QStringLiteral("0") : edit->MainValue();
    };
    a[QStringLiteral("Price")] = text(MyEdit_Price);
    a[QStringLiteral("RialDiscount")] = text(MyEdit_RialDiscount);
    a[QStringLiteral("CentDiscount")] = text(MyEdit_CentDiscount);
    a[QStringLiteral("PriceFix")] = text(MyEdit_PriceFix);
    a[QStringLiteral("PriceOther")] = text(MyEdit_PriceOther);
    a[QStringLiteral("DepStock")] = vIndexDocument == 3504 ? text(MyEdit_DepStock) : QStringLiteral("0");
    a[QStringLiteral("MaxPricePaper")] = text(MyEdit_MaxPricePaper);
    a[QStringLiteral("Tax")] = vIndexDocument == 3501 ? text(MyEdit_Tax) : QStringLiteral("0");
    a[QStringLiteral("Toll")] = vIndexDocument == 3501 ? text(MyEdit_Toll) : QStringLiteral("0");
    a[QStringLiteral("IsPrice")] = CheckBox_IsPrice->isChecked() ? 1 : 0;
    a[QStringLiteral("IsPriceFix")] = CheckBox_IsPriceFix->isChecked() ? 1 : 0;
    a[QStringLiteral("IsPriceOther")] = CheckBox_IsPriceOther->isChecked() ? 1 : 0;
    a[QStringLiteral("FactorNo")] = MyEdit_FactorNo->text();
    a[QStringLiteral("AccRNMoein")] = fAssOrNull(vMoein);
    const int kind = vFormalKind.toInt();
    a[QStringLiteral("AccRNOther")] = kind == 1 ? fAssOrNull(vFormal) : QVariant();
    a[QStringLiteral("AccRNPersona")] = kind == 2 ? fAssOrNull(vFormal) : QVariant();
    a[QStringLiteral("AccRNCompany")] = kind == 3 ? fAssOrNull(vFormal) : QVariant();
    a[QStringLiteral("AccRNAccountBank")] = kind == 7 ? fAssOrNull(vFormal) : QVariant();
    a[QStringLiteral("AccRNCellar")] = kind == 9 ? fAssOrNull(vFormal) : QVariant();
    a[QStringLiteral("AccGroupFormal")] = fAssOrNull(vGroupFormal);
    a[QStringLiteral("AccRNCostCenter")] = fAssOrNull(vCostCenter);
    a[QStringLiteral("AccGroupCostCenter")] = fAssOrNull(vGroupCostCenter);
    a[QStringLiteral("AccRNProject")] = fAssOrNull(vProject);
    a[QStringLiteral("AccGroupProject")] = fAssOrNull(vGroupProject);
    return a;
}

bool TForm_Ass_AssetAccount::fErrorInsert()
{
    if (fForDocument()) return false;
    pCalculate();
    // The server refuses the same; told here with the field in focus.
    const Money residual = fMoneyOf(MyEdit_MaxPricePaper);
    const int style = fAssGroupRule(ADO_Asset->value(QStringLiteral("RNGroup")).toInt()).style;
    if ((style == 2 && residual < *Money::fromText(u"1000")) ||
        (style == 1 && residual < *Money::fromText(u"1"))) {
        // A 0 typed is a value, not an empty field: the refusal says the least the method takes.
        pMsgError(fAssResidualFloorText());
        fSetFocus(MyEdit_MaxPricePaper);
        return true;
    }
    return false;
}

void TForm_Ass_AssetAccount::pSave()
{
    if (fForDocument()) {
        QVariantMap accounts = fAccount(true);
        for (const QString &field : accounts.keys())
            if (!field.startsWith(QLatin1String("Acc"))) accounts.remove(field);
        // The purchase and the account go together: the save runs in the window's one transaction.
        if (fChangeAmounts() && GroupBox_Amounts->isEnabled()) pSaveChangeAmounts();
        pAssSaveDocumentAccount(vIndexDocument, vDocument, accounts);
        vSaved = true;
        return;
    }
    fAssSaveAccount(fAccount(false), fEditVersion());
    vSaved = true;
}

void TForm_Ass_AssetAccount::pSaveChangeAmounts()
{
    const DataSet &r = *ADO_Asset;
    const Money price = fMoneyOf(MyEdit_Price);
    QVariant version = fEditVersion();
    // A new price is the change's new amount: the change's save rewrites its threads from it.
    if (price != fAssMoney(r.asString(QStringLiteral("Price")))) {
        fAssSavePriceChange({{QStringLiteral("RecNo"), vDocument},
                             {QStringLiteral("FiscalYear"), r.value(QStringLiteral("FiscalYear"))},
                             {QStringLiteral("DocumentNo"), r.value(QStringLiteral("DocumentNo"))},
                             {QStringLiteral("DocumentDate"), r.value(QStringLiteral("DocumentDate"))},
                             {QStringLiteral("OperativeDate"), r.value(QStringLiteral("OperativeDate"))},
                             {QStringLiteral("IndexStatus"), r.value(QStringLiteral("IndexStatus"))},
                             {QStringLiteral("Price"), price.toString()},
                             {QStringLiteral("NewValue"), r.value(QStringLiteral("NewValue"))},
                             {QStringLiteral("RNAsset"), r.value(QStringLiteral("RNAsset"))},
                             {QStringLiteral("FullDes"), r.value(QStringLiteral("FullDes"))}},
                            version);
        // The change as this save left it: the version check holds it until the transaction ends.
        version = fRecordVersion(QStringLiteral("ass.modify"), {QString::number(vDocument)});
    }
    const QVariantMap a = fAccount(false);
    QVariantMap amounts;
    for (const char *field :
         {"RialDiscount", "CentDiscount", "PriceFix", "PriceOther", "MaxPricePaper", "FactorNo"})
        amounts[QLatin1String(field)] = a.value(QLatin1String(field));
    amounts[QStringLiteral("RNPersona")] = vSellerKind.toInt() == 2 ? fAssOrNull(vSeller) : QVariant();
    amounts[QStringLiteral("RNCompany")] = vSellerKind.toInt() == 3 ? fAssOrNull(vSeller) : QVariant();
    pAssSavePriceChangeAmounts(vDocument, amounts, version);
}
