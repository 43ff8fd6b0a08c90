#include "pricing/Unit_Sal_Clause.h"

#include "Unit_Sal_PickTerms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_ClauseData.h"
#include "pricing/Unit_Sal_FactorEvaluation.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace {
QJsonValue fJsonNumber(const QVariant &value)
{
    const QString text = value.toString().remove(u',').trimmed();
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

QJsonValue fJsonInt(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? QJsonValue() : QJsonValue(value.toInt());
}

QString fPlain(const QVariant &value)
{
    return value.toString().remove(u',').trimmed();
}

QVariant fNull()
{
    return QVariant(QMetaType(QMetaType::Int));
}

TMyDBGrid *fEditGrid(DataSet *rows, const QList<QPair<QString, QString>> &columns, QWidget *parent)
{
    TMyDBGrid *grid = fListGrid(rows, columns, parent);
    grid->SetShowFilterBar(false);
    grid->SetUseSort(false);
    grid->SetOptions((grid->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    return grid;
}

TColumn *fColumn(TMyDBGrid *grid, const QString &field)
{
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns().Items(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return grid->Columns().Items(i);
    return nullptr;
}
} // namespace

TForm_Sal_Clause::TForm_Sal_Clause(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_Clause"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3119);
    pSetRight(Verb::Edit, 3120);
    pSetRight(Verb::Delete, 3121);
    vBalloonNew = 1;
    vBalloonChanged = 1;

    ADO_Clause = new DataSet(this);
    ADO_Items = new DataSet(this);
    ADO_Items->setCachedUpdates(true);
    ADO_Tiers = new DataSet(this);
    ADO_Tiers->setCachedUpdates(true);

    vToolBar = new QToolBar(this);
    vToolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    MyDBGrid_Clause = fListGrid(ADO_Clause,
                                {{QStringLiteral("Title"), QStringLiteral("عنوان")},
                                 {QStringLiteral("StartDate"), QStringLiteral("از تاريخ")},
                                 {QStringLiteral("EndDate"), QStringLiteral("تا تاريخ")},
                                 {QStringLiteral("CustomerCode"), QStringLiteral("کد مشتري")},
                                 {QStringLiteral("CustomerName"), QStringLiteral("عنوان مشتري")},
                                 {QStringLiteral("TypeBase"), QStringLiteral("نوع مبنا")}},
                                this);
    MyDBGrid_Clause->setObjectName(QStringLiteral("MyDBGrid_Clause"));
    MyDBGrid_Clause->SetShowFilterBar(false);

    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(100);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    for (TMyEdit *date : {MyEdit_StartDate, MyEdit_EndDate}) {
        date->SetEditMode(edShamsiDate);
        date->SetDateMode(dmYear4Digit);
        date->setInputMask(QStringLiteral("9999/99/99"));
        date->setMaximumWidth(110);
    }
    ComboBox_TypeBase = new QComboBox(this);
    ComboBox_TypeBase->setObjectName(QStringLiteral("ComboBox_TypeBase"));
    ComboBox_TypeBase->addItems({QStringLiteral("مقدار"), QStringLiteral("مبلغ")});
    MyEdit_CustomerCode = new TMyEdit(this);
    MyEdit_CustomerCode->setObjectName(QStringLiteral("MyEdit_CustomerCode"));
    MyEdit_CustomerCode->setMaximumWidth(120);
    Label_CustomerName = new QLabel(this);
    AclSelectCustomer =
        fAddAction("AclSelectCustomer", QStringLiteral("..."), [this] { AclSelectCustomerExecute(); });
    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_EndDate, QStringLiteral("EndDate"));
    vFields.bindList(ComboBox_TypeBase, QStringLiteral("IndexTypeBase"), 1, 1);
    vFields.bindText(MyEdit_CustomerCode, QStringLiteral("CustomerCode"));

    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("عنوان :"), MyEdit_Title);
    auto *dates = new QHBoxLayout;
    dates->addWidget(MyEdit_StartDate);
    dates->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), this));
    dates->addWidget(MyEdit_EndDate);
    dates->addStretch();
    head->addRow(QStringLiteral("از تاريخ  :"), dates);
    head->addRow(QStringLiteral("نوع مبنا :"), ComboBox_TypeBase);
    auto *customer = new QHBoxLayout;
    customer->addWidget(MyEdit_CustomerCode);
    auto *customerPick = fPickerButton("ToolButton_SelectCustomer", this);
    customerPick->setDefaultAction(AclSelectCustomer);
    customer->addWidget(customerPick);
    customer->addWidget(Label_CustomerName, 1);
    auto *customerRow = new QWidget(this);
    customerRow->setObjectName(QStringLiteral("Panel_Customer"));
    customerRow->setLayout(customer);
    customer->setContentsMargins(0, 0, 0, 0);
    head->addRow(QStringLiteral("مشتري :"), customerRow);
    vHeadLayout = head;

    // The bulk values, each with the button that writes it into every tier.
    MyEdit_BulkLow = new TMyEdit(this);
    MyEdit_BulkHigh = new TMyEdit(this);
    MyEdit_BulkAmount = new TMyEdit(this);
    MyEdit_BulkEach = new TMyEdit(this);
    AclLow = fAddAction("AclLow", QStringLiteral("از"), [this] { AclLowExecute(); });
    AclHigh = fAddAction("AclHigh", QStringLiteral("تا"), [this] { AclHighExecute(); });
    AclAmount = fAddAction("AclAmount", QStringLiteral("مقدار"), [this] { AclAmountExecute(); });
    AclEach = fAddAction("AclEach", QStringLiteral("هر"), [this] { AclEachExecute(); });
    auto *bulk = new QHBoxLayout;
    for (const auto &[edit, action] :
         {std::pair{MyEdit_BulkLow, AclLow}, std::pair{MyEdit_BulkHigh, AclHigh},
          std::pair{MyEdit_BulkEach, AclEach}, std::pair{MyEdit_BulkAmount, AclAmount}}) {
        edit->SetEditMode(edReal);
        edit->setMaximumWidth(110);
        auto *button = fPickerButton("ToolButton_Bulk", this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bulk->addWidget(button);
        bulk->addWidget(edit);
    }
    bulk->addStretch();
    head->addRow(bulk);

    auto *top = new QHBoxLayout;
    top->addLayout(head, 1);
    top->addWidget(MyDBGrid_Clause, 1);

    // The items and their tiers.
    AclRAdd = fAddAction("AclRAdd", QStringLiteral("اضافه"), [this] { AclRAddExecute(); });
    AclRDel = fAddAction("AclRDel", QStringLiteral("حذف"), [this] { AclRDelExecute(); });
    AclLAdd = fAddAction("AclLAdd", QStringLiteral("اضافه"), [this] { AclLAddExecute(); });
    AclLDel = fAddAction("AclLDel", QStringLiteral("حذف"), [this] { AclLDelExecute(); });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("لیست"), [this] { AclShowListExecute(); }, QKeySequence(Qt::Key_F7));
    AclChangeGrid = fAddAction(
        "AclChangeGrid", QStringLiteral("تغییر جدول"), [this] { AclChangeGridExecute(); },
        QKeySequence(Qt::Key_F12));
    RadioGroup_KindOfService = new QComboBox(this);
    RadioGroup_KindOfService->setObjectName(QStringLiteral("RadioGroup_KindOfService"));
    RadioGroup_KindOfService->addItems({QStringLiteral("کالا"), QStringLiteral("خدمات")});
    RadioGroup_KindOfService->setCurrentIndex(-1);
    ComboBox_GiftKind = new QComboBox(this);
    ComboBox_GiftKind->setObjectName(QStringLiteral("ComboBox_GiftKind"));
    ComboBox_GiftKind->addItems({QStringLiteral("کالا"), QStringLiteral("خدمات")});
    ComboBox_GiftKind->setCurrentIndex(0);

    auto *items = new QGroupBox(this);
    items->setObjectName(QStringLiteral("GroupBox_Items"));
    auto *itemsBar = new QToolBar(items);
    AclSelectGroup =
        fAddAction("AclSelectGroup", QStringLiteral("گروه"), [this] { AclSelectGroupExecute(); });
    itemsBar->addActions({AclRAdd, AclRDel, AclShowList, AclSelectGroup});
    itemsBar->addWidget(RadioGroup_KindOfService)->setObjectName(QStringLiteral("AclKindOfService"));
    MyDBGrid_Right = fEditGrid(ADO_Items,
                               {{QStringLiteral("GroupName"), QStringLiteral("گروه")},
                                {QStringLiteral("Code"), QStringLiteral("کد")},
                                {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                {QStringLiteral("ScrupleName"), QStringLiteral("واحد سنجش")}},
                               items);
    MyDBGrid_Right->setObjectName(QStringLiteral("MyDBGrid_Right"));
    auto *itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(itemsBar);
    itemsLayout->addWidget(MyDBGrid_Right);

    auto *tiers = new QGroupBox(this);
    tiers->setObjectName(QStringLiteral("GroupBox_Tiers"));
    auto *tiersBar = new QToolBar(tiers);
    tiersBar->addActions({AclLAdd, AclLDel});
    tiersBar->addWidget(ComboBox_GiftKind)->setObjectName(QStringLiteral("AclGiftKind"));
    MyDBGrid_Left = fEditGrid(ADO_Tiers,
                              {{QStringLiteral("Low"), QStringLiteral("از مقدار")},
                               {QStringLiteral("High"), QStringLiteral("تا مقدار")},
                               {QStringLiteral("EachBelong"), QStringLiteral("هر")},
                               {QStringLiteral("CellarCode"), QStringLiteral("کد انبار")},
                               {QStringLiteral("Code"), QStringLiteral("کد کالا")},
                               {QStringLiteral("Name"), QStringLiteral("عنوان کالا")},
                               {QStringLiteral("ScrupleName"), QStringLiteral("واحد سنجش")},
                               {QStringLiteral("Amount"), QStringLiteral("مقدار")}},
                              tiers);
    MyDBGrid_Left->setObjectName(QStringLiteral("MyDBGrid_Left"));
    auto *tiersLayout = new QVBoxLayout(tiers);
    tiersLayout->addWidget(tiersBar);
    tiersLayout->addWidget(MyDBGrid_Left);

    auto *lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(items);
    lower->addWidget(tiers);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vToolBar);
    layout->addLayout(top);
    layout->addWidget(lower, 1);

    addEditControls(vFields.fControls() + QList<QWidget *>{customerPick, MyEdit_BulkLow, MyEdit_BulkHigh,
                                                           MyEdit_BulkAmount, MyEdit_BulkEach,
                                                           RadioGroup_KindOfService, ComboBox_GiftKind});
    addBrowseControls({MyDBGrid_Clause});
    setDataSet(ADO_Clause);

    connect(ADO_Items, &DataSet::currentChanged, this, [this] { pItemChanged(); });
    connect(MyDBGrid_Right->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                pLookupItem();
                if (hint == QAbstractItemDelegate::SubmitModelCache) pEnterNext(MyDBGrid_Right);
            });
    connect(MyDBGrid_Left->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                pLookupTier();
                if (hint == QAbstractItemDelegate::SubmitModelCache) pEnterNext(MyDBGrid_Left);
            });
    connect(ComboBox_TypeBase, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (vBusy || !fEditing()) {
            pApplyLayout();
            return;
        }
        // A base with several tiers, or with a gift named, stays as it is, and the user is told why (the
        // grid's new row not typed in is no tier).
        const int tiers = ADO_Tiers->recordCount() -
                          (ADO_Tiers->state() == DataSet::State::Insert && !ADO_Tiers->isModified() ? 1 : 0);
        const bool named = tiers == 1 && !ADO_Tiers->valueAt(0, QStringLiteral("RefRecNo")).isNull();
        if (tiers > 1 || named) {
            vBusy = true;
            ComboBox_TypeBase->setCurrentIndex(1 - index);
            vBusy = false;
            pMsgError(
                QStringLiteral("نوع مبنا تغییر نمی کند: ردیف جاری بیش از یک بازه یا کالای رایگان دارد."));
            return;
        }
        MyEdit_BulkLow->setText(QStringLiteral("1"));
        MyEdit_BulkHigh->setText(QStringLiteral("1"));
        MyEdit_BulkAmount->setText(QStringLiteral("0"));
        pApplyLayout();
    });
    connect(ComboBox_GiftKind, &QComboBox::currentIndexChanged, this, [this] { pApplyLayout(); });
    // The customer typed by its code shows its name, none when the code is not found.
    connect(MyEdit_CustomerCode, &QLineEdit::editingFinished, this, [this] {
        if (!fEditing() || vRelation != 4) return;
        try {
            Label_CustomerName->setText(SalClauseData::fFind(3, 0, MyEdit_CustomerCode->text().trimmed()).name);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    resize(1180, 680);
}

TForm_Sal_Clause::~TForm_Sal_Clause()
{
    setDataSet(nullptr);
}

QString TForm_Sal_Clause::fLowTitle() const
{
    return ComboBox_TypeBase->currentIndex() == 0 ? QStringLiteral("از مقدار") : QStringLiteral("از مبلغ");
}

QString TForm_Sal_Clause::fHighTitle() const
{
    return ComboBox_TypeBase->currentIndex() == 0 ? QStringLiteral("تا مقدار") : QStringLiteral("تا مبلغ");
}

QString TForm_Sal_Clause::fValueTitle() const
{
    static const QStringList words{QStringLiteral("مقدار"), QStringLiteral("مبلغ"), QStringLiteral("درصد"),
                                   QStringLiteral("فی")};
    return words.value(vIndex);
}

void TForm_Sal_Clause::pManagerForm(int refBelong, int valueKind, int relation, int districtPosition,
                                    const QString &title)
{
    vRefBelong = refBelong;
    vIndex = valueKind;
    vRelation = relation;
    vIndexDistrictSale = districtPosition;
    vBelongTitle = title;
    setWindowTitle(QStringLiteral("تعيين شرط(") + title + u')');
    AclAmount->setText(fValueTitle() + QStringLiteral(" :"));
    fColumn(MyDBGrid_Left, QStringLiteral("Amount"))->Title().SetCaption(fValueTitle());
    if (vIndex == 2) fColumn(MyDBGrid_Left, QStringLiteral("Amount"))->SetLenDeci(5);
    // The items' columns by what the relation names.
    QString group, code, name;
    if (relation == 2 || relation == 4) {
        const QString word = districtPosition == 0   ? QStringLiteral("کالا")
                             : districtPosition == 1 ? QStringLiteral("خدمات")
                                                     : QStringLiteral("کالا/خدمات");
        code = QStringLiteral("کد ") + word;
        name = QStringLiteral("عنوان ") + word;
    } else if (relation == 3) {
        code = QStringLiteral("کد مشتری");
        name = QStringLiteral("عنوان مشتری");
    } else if (relation == 5) {
        code = QStringLiteral("کد محل تحویل");
        name = QStringLiteral("عنوان محل تحویل");
    } else if (relation == 6) {
        code = QStringLiteral("کد مرکز فروش");
        name = QStringLiteral("عنوان مرکز فروش");
    } else {
        code = QStringLiteral("کد نحوه فروش");
        name = QStringLiteral("عنوان نحوه فروش");
    }
    fColumn(MyDBGrid_Right, QStringLiteral("Code"))->Title().SetCaption(code);
    fColumn(MyDBGrid_Right, QStringLiteral("Name"))->Title().SetCaption(name);
    fColumn(MyDBGrid_Right, QStringLiteral("ScrupleName"))->SetVisible(relation == 2 || relation == 4);
    fColumn(MyDBGrid_Right, QStringLiteral("GroupName"))->SetVisible(relation >= 2 && relation <= 4);
    fColumn(MyDBGrid_Right, QStringLiteral("GroupName"))
        ->Title()
        .SetCaption(relation == 3           ? QStringLiteral("گروه مشتریان")
                    : districtPosition == 0 ? QStringLiteral("گروه کالا")
                    : districtPosition == 1 ? QStringLiteral("گروه خدمات")
                                            : QStringLiteral("گروه کالا/خدمات"));
    AclSelectGroup->setVisible(relation >= 2 && relation <= 4);
    findChild<QWidget *>(QStringLiteral("GroupBox_Items"))->setVisible(relation != 1);
    // A combo in a tool bar is shown and hidden through its tool bar action.
    findChild<QAction *>(QStringLiteral("AclKindOfService"))
        ->setVisible((relation == 2 || relation == 4) && districtPosition >= 2);
    vHeadLayout->setRowVisible(findChild<QWidget *>(QStringLiteral("Panel_Customer")), relation == 4);
    fColumn(MyDBGrid_Clause, QStringLiteral("CustomerCode"))->SetVisible(relation == 4);
    fColumn(MyDBGrid_Clause, QStringLiteral("CustomerName"))->SetVisible(relation == 4);
    findChild<QAction *>(QStringLiteral("AclGiftKind"))->setVisible(vIndex == 0);
    pReadList();
    AclSearchExecute();
}

void TForm_Sal_Clause::pReadList()
{
    ADO_Clause->close();
    const SqlStatement clauses = SalClauseData::fClauses(vRefBelong);
    ADO_Clause->setSql(clauses.sql, clauses.values);
    ADO_Clause->open();
}

QVariantList TForm_Sal_Clause::fSavedKey() const
{
    return {vSavedRecNo};
}

int TForm_Sal_Clause::fKind() const
{
    if (vIndexDistrictSale == 0) return 1;
    if (vIndexDistrictSale == 1) return 2;
    return RadioGroup_KindOfService->currentIndex() + 1;
}

int TForm_Sal_Clause::fCurrentAuto() const
{
    return ADO_Items->isOpen() && !ADO_Items->isEmpty()
               ? ADO_Items->value(QStringLiteral("AutoNumber")).toInt()
               : 0;
}

void TForm_Sal_Clause::pApplyLayout()
{
    const bool editing = fEditing();
    const bool quantity = vIndex == 0;
    const bool goodsGift = quantity && ComboBox_GiftKind->currentIndex() == 0;
    fColumn(MyDBGrid_Left, QStringLiteral("Low"))->Title().SetCaption(fLowTitle());
    fColumn(MyDBGrid_Left, QStringLiteral("High"))->Title().SetCaption(fHighTitle());
    AclLow->setText(fLowTitle() + QStringLiteral(" :"));
    AclHigh->setText(fHighTitle() + QStringLiteral(" :"));
    fColumn(MyDBGrid_Left, QStringLiteral("CellarCode"))->SetVisible(goodsGift);
    for (const char *field : {"Code", "Name", "ScrupleName"})
        fColumn(MyDBGrid_Left, QLatin1String(field))->SetVisible(quantity);
    fColumn(MyDBGrid_Left, QStringLiteral("Code"))
        ->Title()
        .SetCaption(goodsGift || !quantity ? QStringLiteral("کد کالا") : QStringLiteral("کد خدمات"));
    fColumn(MyDBGrid_Left, QStringLiteral("Name"))
        ->Title()
        .SetCaption(goodsGift || !quantity ? QStringLiteral("عنوان کالا") : QStringLiteral("عنوان خدمات"));
    MyDBGrid_Right->SetReadOnly(!editing);
    MyDBGrid_Left->SetReadOnly(!editing);
    fColumn(MyDBGrid_Right, QStringLiteral("GroupName"))->SetReadOnly(true);
    for (const char *field : {"Name", "ScrupleName"}) {
        fColumn(MyDBGrid_Right, QLatin1String(field))->SetReadOnly(true);
        fColumn(MyDBGrid_Left, QLatin1String(field))->SetReadOnly(true);
    }
    for (QAction *action : {AclRAdd, AclRDel, AclLAdd, AclLDel, AclShowList, AclLow, AclHigh, AclAmount,
                            AclEach, AclSelectGroup})
        action->setEnabled(editing);
}

void TForm_Sal_Clause::AclSearchExecute()
{
    vBusy = true;
    TFormBase::AclSearchExecute();
    const bool any = ADO_Clause->isOpen() && !ADO_Clause->isEmpty();
    Label_CustomerName->setText(any ? ADO_Clause->value(QStringLiteral("CustomerName")).toString()
                                    : QString());
    vBusy = false;
    pLoadCondition(any ? ADO_Clause->value(QStringLiteral("RecNo")).toInt() : 0);
    pApplyLayout();
}

void TForm_Sal_Clause::pLoadCondition(int recNo)
{
    vBusy = true;
    ADO_Items->close();
    const SqlStatement items = SalClauseData::fItems(recNo);
    ADO_Items->setSql(items.sql, items.values);
    ADO_Items->open();
    vNextAuto = ADO_Items->recordCount();
    QHash<int, int> autoOf;
    for (int row = 0; row < ADO_Items->recordCount(); ++row)
        autoOf.insert(ADO_Items->valueAt(row, QStringLiteral("DRecNo")).toInt(),
                      ADO_Items->valueAt(row, QStringLiteral("AutoNumber")).toInt());
    ADO_Tiers->close();
    const SqlStatement none = SalClauseData::fTiers(-1);
    ADO_Tiers->setSql(none.sql, none.values);
    ADO_Tiers->open();
    vTiers.clear();
    for (const QVariantMap &tier : SalClauseData::fTierRows(recNo))
        vTiers[autoOf.value(tier.value(QStringLiteral("itemdrecno")).toInt())].append(tier);
    vShownAuto = 0;
    vBusy = false;
    pShowTiers();
}

void TForm_Sal_Clause::pKeepTiers()
{
    if (vShownAuto == 0 || !ADO_Tiers->isOpen()) return;
    ADO_Tiers->checkBrowseMode();
    QList<QVariantMap> rows;
    const QStringList fields = ADO_Tiers->fieldNames();
    for (int row = 0; row < ADO_Tiers->recordCount(); ++row) {
        QVariantMap tier;
        for (const QString &field : fields)
            tier.insert(field.toLower(), ADO_Tiers->valueAt(row, field));
        rows.append(tier);
    }
    vTiers[vShownAuto] = rows;
}

void TForm_Sal_Clause::pShowTiers()
{
    vBusy = true;
    vShownAuto = fCurrentAuto();
    ADO_Tiers->clearRows();
    const QStringList fields = ADO_Tiers->fieldNames();
    for (const QVariantMap &tier : vTiers.value(vShownAuto)) {
        ADO_Tiers->append();
        for (const QString &field : fields) {
            const QVariant value = tier.value(field.toLower());
            if (!value.isNull()) ADO_Tiers->setValue(field, value);
        }
        ADO_Tiers->post();
    }
    if (!ADO_Tiers->isEmpty()) ADO_Tiers->first();
    vBusy = false;
}

void TForm_Sal_Clause::pItemChanged()
{
    if (vBusy || fCurrentAuto() == vShownAuto) return;
    pKeepTiers();
    pShowTiers();
}

void TForm_Sal_Clause::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vBusy = true;
    MyEdit_Title->setText(vBelongTitle);
    ComboBox_TypeBase->setCurrentIndex(vRelation == 2 || vRelation == 4 ? 0 : 1);
    Label_CustomerName->clear();
    vBusy = false;
    pLoadCondition(0);
    pApplyLayout();
    // A new condition starts with an item and its first tier to fill in.
    AclRAddExecute();
    fSetFocus(MyEdit_Title);
}

void TForm_Sal_Clause::AclEditExecute()
{
    TFormBase::AclEditExecute();
    pApplyLayout();
}

void TForm_Sal_Clause::AclRAddExecute()
{
    if (!fEditing()) return;
    if (vRelation == 1 && !ADO_Items->isEmpty()) return;
    pKeepTiers();
    vBusy = true;
    ADO_Items->append();
    fNumberItem();
    ADO_Items->post();
    vBusy = false;
    pShowTiers();
    AclLAddExecute();
    fSetFocus(vRelation == 1 ? static_cast<QWidget *>(MyDBGrid_Left) : MyDBGrid_Right);
}

void TForm_Sal_Clause::AclRDelExecute()
{
    if (!fEditing() || ADO_Items->isEmpty() || vRelation == 1) return;
    // An item that documents dated inside the saved condition used stays.
    const QVariant drecno = ADO_Items->value(QStringLiteral("DRecNo"));
    if (!drecno.isNull() && !vNew && !ADO_Clause->isEmpty()) {
        const QString first = SalClauseData::fFirstItemUse(
            vRefBelong, ADO_Clause->value(QStringLiteral("StartDate")), ADO_Clause->value(QStringLiteral("EndDate")),
            vRelation, ADO_Items->value(QStringLiteral("RefRecNo")), ADO_Items->value(QStringLiteral("KindOfService")));
        if (!first.isEmpty()) {
            pMsgError(QStringLiteral("از عامل فوق برای این کالا در اسناد فروش استفاده شده است."));
            return;
        }
    }
    vTiers.remove(fCurrentAuto());
    vShownAuto = 0;
    ADO_Items->deleteRecord();
    pShowTiers();
}

void TForm_Sal_Clause::AclLAddExecute()
{
    // An item row not typed in yet has no tiers of its own.
    if (!fEditing() || ADO_Items->isEmpty() || fCurrentAuto() == 0) return;
    ADO_Tiers->append();
    pProposeTier();
    ADO_Tiers->post();
    fSetFocus(MyDBGrid_Left);
}

void TForm_Sal_Clause::pProposeTier()
{
    // The next tier starts after the highest one.
    const int current = ADO_Tiers->recNo() - 1;
    std::optional<Decimal> highest;
    for (int row = 0; row < ADO_Tiers->recordCount(); ++row)
        if (row != current)
            if (const auto high = Decimal::fromText(fPlain(ADO_Tiers->valueAt(row, QStringLiteral("High")))))
                if (!highest || *high > *highest) highest = high;
    if (highest && fPlain(ADO_Tiers->value(QStringLiteral("Low"))).isEmpty()) {
        const Money low = Exact(*highest).truncated().convert(0) + *Money::fromText(QStringLiteral("1"));
        ADO_Tiers->setValue(QStringLiteral("Low"), low.toString());
    }
    if (fPlain(ADO_Tiers->value(QStringLiteral("EachBelong"))).isEmpty())
        ADO_Tiers->setValue(QStringLiteral("EachBelong"), QStringLiteral("1"));
}

void TForm_Sal_Clause::pGiveTier(int item)
{
    // An item without a tier gets an empty one to fill in, as the bulk values fill every tier.
    if (item != vShownAuto && vTiers.value(item).isEmpty())
        vTiers[item].append(QVariantMap{{QStringLiteral("eachbelong"), QStringLiteral("1")}});
}

void TForm_Sal_Clause::AclLDelExecute()
{
    if (!fEditing() || ADO_Tiers->isEmpty()) return;
    ADO_Tiers->deleteRecord();
}

void TForm_Sal_Clause::pEnterNext(TMyDBGrid *grid)
{
    if (!fEditing() || vBusy) return;
    DataSet *rows = grid->DataSource();
    const QModelIndex at = grid->currentIndex();
    const TColumn *current = at.isValid() ? grid->ColumnOfField(at.column()) : nullptr;
    if (!current || rows->isEmpty()) return;
    // A code whose thing was not found, a gift without its warehouse or a unit not chosen keeps the cursor.
    const QString field = current->FieldName();
    if ((field == QLatin1String("Code") && rows->value(QStringLiteral("Name")).toString().isEmpty()) ||
        (field == QLatin1String("CellarCode") && rows->value(QStringLiteral("RefCellar")).isNull()) ||
        (field == QLatin1String("ScrupleName") && rows->value(QStringLiteral("RefScruple")).isNull()))
        return;
    const auto typable = [grid](int from) {
        for (int i = from; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->Visible() && !grid->Columns().Items(i)->ReadOnly())
                return grid->Columns().Items(i);
        return static_cast<TColumn *>(nullptr);
    };
    if (const TColumn *next = typable(current->Index() + 1)) {
        grid->setCurrentIndex(rows->index(at.row(), rows->fieldIndex(next->FieldName())));
        return;
    }
    // Past the last column the next row; past the last row the data set's new row, as the grid's Down key
    // gives it: it stays once something is typed in it, and leaving it untouched drops it.
    if (at.row() + 1 < rows->recordCount())
        rows->next();
    else
        rows->append();
    if (const TColumn *first = typable(0))
        grid->setCurrentIndex(rows->index(rows->recNo() - 1, rows->fieldIndex(first->FieldName())));
}

void TForm_Sal_Clause::AclChangeGridExecute()
{
    if (MyDBGrid_Left->hasFocus() && MyDBGrid_Right->isVisible())
        fSetFocus(MyDBGrid_Right);
    else
        fSetFocus(MyDBGrid_Left);
}

void TForm_Sal_Clause::pSetItemRow(const QVariant &ref, int kind, const QString &code, const QString &name)
{
    ADO_Items->setValue(QStringLiteral("RefRecNo"), ref);
    ADO_Items->setValue(QStringLiteral("Code"), code);
    ADO_Items->setValue(QStringLiteral("FoundCode"), code);
    ADO_Items->setValue(QStringLiteral("Name"), name);
    if (vRelation == 2 || vRelation == 4) {
        ADO_Items->setValue(QStringLiteral("KindOfService"), kind);
        const SalClauseData::Found found = SalClauseData::fFind(vRelation, kind, code);
        ADO_Items->setValue(QStringLiteral("RefScruple"), found.unit.isNull() ? fNull() : found.unit);
        ADO_Items->setValue(QStringLiteral("ScrupleName"), found.unitName);
    }
}

bool TForm_Sal_Clause::fNumberItem()
{
    if (!ADO_Items->value(QStringLiteral("AutoNumber")).isNull()) return false;
    ADO_Items->setValue(QStringLiteral("AutoNumber"), ++vNextAuto);
    if ((vRelation == 2 || vRelation == 4) && fKind() > 0)
        ADO_Items->setValue(QStringLiteral("KindOfService"), fKind());
    return true;
}

void TForm_Sal_Clause::pLookupItem()
{
    if (vBusy || !fEditing() || ADO_Items->isEmpty()) return;
    // The grid's new row, untouched, stays as it is (leaving it drops it); typed in, it becomes an item
    // as an added one is, with its first tier to fill.
    const bool inserting = ADO_Items->state() == DataSet::State::Insert;
    if (inserting && !ADO_Items->isModified()) return;
    const bool added = fNumberItem();
    ADO_Items->checkBrowseMode();
    if (added) {
        pGiveTier(fCurrentAuto());
        pShowTiers();
    }
    const QString code = ADO_Items->value(QStringLiteral("Code")).toString().trimmed();
    if (code == ADO_Items->value(QStringLiteral("FoundCode")).toString()) return;
    int kind = ADO_Items->value(QStringLiteral("KindOfService")).toInt();
    if (kind == 0) kind = fKind();
    if ((vRelation == 2 || vRelation == 4) && kind == 0) {
        pMsgError(QStringLiteral("نوع محصول را مشخص کنید!"));
        return;
    }
    vBusy = true;
    const SalClauseData::Found found = SalClauseData::fFind(vRelation, kind, code);
    // A code that is not found leaves the name empty.
    pSetItemRow(found.ref.isValid() ? found.ref : fNull(), kind, code, found.name);
    ADO_Items->post();
    vBusy = false;
}

void TForm_Sal_Clause::pLookupTier()
{
    if (vBusy || !fEditing() || ADO_Tiers->isEmpty()) return;
    // The grid's new row, untouched, stays as it is (leaving it drops it); typed in, it takes the
    // proposals an added tier has.
    if (ADO_Tiers->state() == DataSet::State::Insert) {
        if (!ADO_Tiers->isModified()) return;
        pProposeTier();
    }
    ADO_Tiers->checkBrowseMode();
    vBusy = true;
    const bool goods = ComboBox_GiftKind->currentIndex() == 0;
    if (vIndex == 0) {
        const QString cellar = ADO_Tiers->value(QStringLiteral("CellarCode")).toString().trimmed();
        if (goods && cellar != ADO_Tiers->value(QStringLiteral("FoundCellar")).toString()) {
            // A new warehouse clears the gift.
            const int recNo = fGiftCellar(cellar);
            ADO_Tiers->setValue(QStringLiteral("RefCellar"), recNo == 0 ? fNull() : QVariant(recNo));
            ADO_Tiers->setValue(QStringLiteral("FoundCellar"), cellar);
            for (const char *field : {"RefRecNo", "RefScruple"})
                ADO_Tiers->setValue(QLatin1String(field), fNull());
            for (const char *field : {"Code", "Name", "ScrupleName", "FoundCode"})
                ADO_Tiers->setValue(QLatin1String(field), QString());
        }
        const QString code = ADO_Tiers->value(QStringLiteral("Code")).toString().trimmed();
        if (code != ADO_Tiers->value(QStringLiteral("FoundCode")).toString()) {
            // Only what a gift may give: an active item or service of the company (the list narrows goods
            // to the warehouse's places).
            const bool allowed = fGiftItem(goods ? 1 : 2, 0, code).has_value();
            const SalClauseData::Found found = allowed ? SalClauseData::fFind(0, goods ? 1 : 2, code) : SalClauseData::Found{};
            ADO_Tiers->setValue(QStringLiteral("RefRecNo"), found.ref.isValid() ? found.ref : fNull());
            ADO_Tiers->setValue(QStringLiteral("KindOfService"), goods ? 1 : 2);
            ADO_Tiers->setValue(QStringLiteral("Name"), found.name);
            ADO_Tiers->setValue(QStringLiteral("RefScruple"), found.unit.isNull() ? fNull() : found.unit);
            ADO_Tiers->setValue(QStringLiteral("ScrupleName"), found.unitName);
            ADO_Tiers->setValue(QStringLiteral("FoundCode"), code);
            if (!goods) ADO_Tiers->setValue(QStringLiteral("RefCellar"), fNull());
        }
        pConvertTier();
    }
    if (ADO_Tiers->state() != DataSet::State::Browse) ADO_Tiers->post();
    vBusy = false;
}

void TForm_Sal_Clause::pConvertTier()
{
    // With the gift's unit: its main unit gives Pri = v and For = v * Equal / Each, its secondary unit
    // For = v and Pri = v * Each / Equal; without a secondary unit the other side is 0. Three decimals.
    const QVariant object = ADO_Tiers->value(QStringLiteral("RefRecNo"));
    if (object.isNull() || ADO_Tiers->value(QStringLiteral("KindOfService")).toInt() != 1) return;
    const std::optional<SalClauseData::UnitRatio> ratio = SalClauseData::fUnitRatio(object);
    if (!ratio) return;
    const bool main = ADO_Tiers->value(QStringLiteral("RefScruple")).toInt() == ratio->mainUnit;
    const bool second = !ratio->secondUnit.isNull();
    const auto each = Decimal::fromText(ratio->each);
    const auto equal = Decimal::fromText(ratio->equal);
    for (const char *name : {"Low", "High", "Amount"}) {
        const auto value = Decimal::fromText(fPlain(ADO_Tiers->value(QLatin1String(name))));
        if (!value) continue;
        Money pri = Exact(*value).convert(3), other;
        if (second && each && equal && !each->isZero() && !equal->isZero())
            other = (main ? Exact(*value) * Exact(*equal) / Exact(*each)
                          : Exact(*value) * Exact(*each) / Exact(*equal))
                        .convert(3);
        ADO_Tiers->setValue(QStringLiteral("Pri") + QLatin1String(name), (main ? pri : other).toString());
        ADO_Tiers->setValue(QStringLiteral("For") + QLatin1String(name), (main ? other : pri).toString());
    }
}

void TForm_Sal_Clause::AclShowListExecute()
{
    if (!fEditing()) return;
    if (MyDBGrid_Left->hasFocus() || vRelation == 1) {
        // The view's column is the model's, not an index of the grid's columns.
        const QString field = MyDBGrid_Left->SelectedField();
        if (vIndex != 0 || ADO_Tiers->isEmpty()) return;
        if (field.compare(QLatin1String("CellarCode"), Qt::CaseInsensitive) == 0)
            pPickCellar();
        else if (field.compare(QLatin1String("ScrupleName"), Qt::CaseInsensitive) == 0)
            pPickUnit(ADO_Tiers, ADO_Tiers->value(QStringLiteral("RefRecNo")).toInt(),
                      ADO_Tiers->value(QStringLiteral("KindOfService")).toInt());
        else
            pPickTierItem();
        return;
    }
    if (ADO_Items->isEmpty()) return;
    if (MyDBGrid_Right->SelectedField() == QLatin1String("ScrupleName"))
        pPickUnit(ADO_Items, ADO_Items->value(QStringLiteral("RefRecNo")).toInt(),
                  ADO_Items->value(QStringLiteral("KindOfService")).toInt());
    else
        pPickItems();
}

void TForm_Sal_Clause::pPickItems()
{
    const int kind = vRelation == 2 || vRelation == 4 ? fKind() : 0;
    if ((vRelation == 2 || vRelation == 4) && kind == 0) {
        pMsgError(QStringLiteral("نوع محصول را مشخص کنید!"));
        return;
    }
    const QString title = vRelation == 2 || vRelation == 4 ? QStringLiteral("لیست کالا/خدمات")
                          : vRelation == 3                 ? QStringLiteral("لیست مشتری ها")
                          : vRelation == 5                 ? QStringLiteral("لیست مراکز تحویل")
                          : vRelation == 6                 ? QStringLiteral("لیست مرکز فروش")
                                                           : QStringLiteral("لیست نحوه فروش");
    TForm_MultiList list(this);
    list.FormInit(SalClauseData::fPickSource(vRelation, kind), title, QStringLiteral("Code"), QStringLiteral("کد"), QStringLiteral("Name"), QStringLiteral("عنوان"),
        QString(), vRelation >= 2 && vRelation <= 4);
    if (list.exec() != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    pKeepTiers();
    bool first = true;
    vBusy = true;
    for (int recNo : chosen) {
        list.ADO_MultiList->setRecNo(recNo);
        if (!first) ADO_Items->append();
        fNumberItem();
        pSetItemRow(list.ADO_MultiList->value(QStringLiteral("RecNo")), kind,
                    list.ADO_MultiList->value(QStringLiteral("Code")).toString(),
                    list.ADO_MultiList->value(QStringLiteral("Name")).toString());
        ADO_Items->post();
        pGiveTier(fCurrentAuto());
        first = false;
    }
    vBusy = false;
    vShownAuto = 0;
    pShowTiers();
}

void TForm_Sal_Clause::AclSelectGroupExecute()
{
    if (!fEditing() || vRelation < 2 || vRelation > 4) return;
    const int kind = vRelation == 3 ? 0 : fKind();
    if (vRelation != 3 && kind == 0) {
        pMsgError(QStringLiteral("نوع محصول را مشخص کنید!"));
        return;
    }
    // The groups of the kind; a chosen group brings every member of its subtree.
    TForm_MultiList list(this);
    list.FormInit(SalClauseData::fGroupSource(vRelation, kind), QStringLiteral("لیست گروه ها"), QStringLiteral("GroupCode"), QStringLiteral("کد"),
        QStringLiteral("GroupName"), QStringLiteral("عنوان"), QString(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pAddGroupMembers(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Sal_Clause::pAddGroupMembers(int group)
{
    if (!fEditing() || vRelation < 2 || vRelation > 4) return;
    const int kind = vRelation == 3 ? 0 : fKind();
    const QList<SalClauseData::Member> members = SalClauseData::fGroupMembers(vRelation, kind, group);
    // What the condition names already is not named twice.
    QSet<int> named;
    ADO_Items->checkBrowseMode();
    for (int row = 0; row < ADO_Items->recordCount(); ++row)
        if (!ADO_Items->valueAt(row, QStringLiteral("RefRecNo")).isNull())
            named.insert(ADO_Items->valueAt(row, QStringLiteral("RefRecNo")).toInt());
    pKeepTiers();
    vBusy = true;
    for (const SalClauseData::Member &member : members) {
        if (named.contains(member.recNo.toInt())) continue;
        // An empty row takes the first member.
        if (ADO_Items->isEmpty() || !ADO_Items->value(QStringLiteral("Name")).toString().isEmpty())
            ADO_Items->append();
        fNumberItem();
        pSetItemRow(member.recNo, kind, member.code, member.name);
        ADO_Items->setValue(QStringLiteral("GroupName"), member.groupName);
        ADO_Items->post();
        pGiveTier(fCurrentAuto());
    }
    vBusy = false;
    vShownAuto = 0;
    pShowTiers();
}

void TForm_Sal_Clause::pPickTierItem()
{
    const bool goods = ComboBox_GiftKind->currentIndex() == 0;
    const std::optional<SaleGiftItem> item =
        fPickGiftItem(this, goods ? 1 : 2, goods ? ADO_Tiers->value(QStringLiteral("RefCellar")).toInt() : 0);
    if (!item) return;
    ADO_Tiers->setValue(QStringLiteral("Code"), item->Code);
    pLookupTier();
}

void TForm_Sal_Clause::pPickCellar()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان"), QString(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    ADO_Tiers->setValue(QStringLiteral("CellarCode"),
                        list.ADO_MultiList->value(QStringLiteral("CodeCellar")));
    pLookupTier();
}

void TForm_Sal_Clause::pPickUnit(DataSet *rows, int object, int kind)
{
    if (object == 0) return;
    TForm_MultiList list(this);
    list.FormInit(SalClauseData::fUnitSource(object, kind),
        QStringLiteral("لیست واحد سنجش"), QString(), QString(), QStringLiteral("NameScruple"),
        QStringLiteral("عنوان"), QString(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    vBusy = true;
    rows->setValue(QStringLiteral("RefScruple"), list.ADO_MultiList->value(QStringLiteral("RecNo")));
    rows->setValue(QStringLiteral("ScrupleName"), list.ADO_MultiList->value(QStringLiteral("NameScruple")));
    if (rows == ADO_Tiers) pConvertTier();
    rows->post();
    vBusy = false;
}

void TForm_Sal_Clause::AclSelectCustomerExecute()
{
    if (!fEditing() || vRelation != 4) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Sal.View_DefineCustomer"), QStringLiteral("لیست مشتری ها"),
                  QStringLiteral("CustomerCode"), QStringLiteral("کد"), QStringLiteral("CustomerName"),
                  QStringLiteral("عنوان"), fSalIsActiveTerm(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    MyEdit_CustomerCode->setText(list.ADO_MultiList->value(QStringLiteral("CustomerCode")).toString());
    Label_CustomerName->setText(list.ADO_MultiList->value(QStringLiteral("CustomerName")).toString());
}

// ---- Bulk values ----

void TForm_Sal_Clause::AclLowExecute()
{
    const auto low = Decimal::fromText(fPlain(MyEdit_BulkLow->text()));
    if (!low || *low <= Decimal()) {
        pMsgError(fLowTitle() + QStringLiteral(" را وارد کنید."));
        return;
    }
    pKeepTiers();
    std::optional<Decimal> smallest;
    for (const auto &tiers : std::as_const(vTiers))
        for (const QVariantMap &tier : tiers)
            if (const auto high = Decimal::fromText(fPlain(tier.value(QStringLiteral("high")))))
                if (*high < *low && (!smallest || *high < *smallest)) smallest = high;
    if (smallest) {
        pMsgError(fLowTitle() + QStringLiteral(" نمی تواند بزرگتر از ") + smallest->toString() +
                  QStringLiteral(" باشد."));
        return;
    }
    const QString value =
        ComboBox_TypeBase->currentIndex() == 0 ? Exact(*low).convert(3).toString() : low->toString();
    for (auto &tiers : vTiers)
        for (QVariantMap &tier : tiers)
            tier.insert(QStringLiteral("low"), value);
    vShownAuto = 0;
    pShowTiers();
}

void TForm_Sal_Clause::AclHighExecute()
{
    const auto high = Decimal::fromText(fPlain(MyEdit_BulkHigh->text()));
    if (!high || *high <= Decimal()) {
        pMsgError(fHighTitle() + QStringLiteral(" را وارد کنید."));
        return;
    }
    pKeepTiers();
    std::optional<Decimal> largest;
    for (const auto &tiers : std::as_const(vTiers))
        for (const QVariantMap &tier : tiers)
            if (const auto low = Decimal::fromText(fPlain(tier.value(QStringLiteral("low")))))
                if (*low > *high && (!largest || *low > *largest)) largest = low;
    if (largest) {
        pMsgError(fHighTitle() + QStringLiteral(" نمی تواند کوچکتر از ") + largest->toString() +
                  QStringLiteral(" باشد."));
        return;
    }
    const QString value =
        ComboBox_TypeBase->currentIndex() == 0 ? Exact(*high).convert(3).toString() : high->toString();
    for (auto &tiers : vTiers)
        for (QVariantMap &tier : tiers)
            tier.insert(QStringLiteral("high"), value);
    vShownAuto = 0;
    pShowTiers();
}

void TForm_Sal_Clause::AclAmountExecute()
{
    const auto amount = Decimal::fromText(fPlain(MyEdit_BulkAmount->text()));
    if (!amount) {
        pMsgError(fValueTitle() + QStringLiteral(" را وارد کنید."));
        return;
    }
    pKeepTiers();
    for (auto &tiers : vTiers)
        for (QVariantMap &tier : tiers)
            tier.insert(QStringLiteral("amount"), amount->toString());
    vShownAuto = 0;
    pShowTiers();
}

void TForm_Sal_Clause::AclEachExecute()
{
    const auto each = Decimal::fromText(fPlain(MyEdit_BulkEach->text()));
    if (!each || *each <= Decimal()) {
        pMsgError(QStringLiteral("هر را وارد کنید."));
        return;
    }
    pKeepTiers();
    for (auto &tiers : vTiers)
        for (QVariantMap &tier : tiers)
            tier.insert(QStringLiteral("eachbelong"), Exact(*each).convert(3).toString());
    vShownAuto = 0;
    pShowTiers();
}

// ---- Saving ----

QJsonArray TForm_Sal_Clause::fItemsJson()
{
    ADO_Items->checkBrowseMode();
    pKeepTiers();
    QJsonArray items;
    for (int row = 0; row < ADO_Items->recordCount(); ++row) {
        QJsonArray tiers;
        for (const QVariantMap &tier :
             vTiers.value(ADO_Items->valueAt(row, QStringLiteral("AutoNumber")).toInt())) {
            QJsonObject t;
            for (const char *field : {"Low", "High", "EachBelong", "Amount", "PriLow", "ForLow", "PriHigh",
                                      "ForHigh", "PriAmount", "ForAmount"})
                t.insert(QLatin1String(field), fJsonNumber(tier.value(QString::fromLatin1(field).toLower())));
            t.insert(QStringLiteral("RefCellar"), fJsonInt(tier.value(QStringLiteral("refcellar"))));
            t.insert(QStringLiteral("RefObject"), fJsonInt(tier.value(QStringLiteral("refrecno"))));
            t.insert(QStringLiteral("KindOfService"), fJsonInt(tier.value(QStringLiteral("kindofservice"))));
            t.insert(QStringLiteral("RefScruple"), fJsonInt(tier.value(QStringLiteral("refscruple"))));
            tiers.append(t);
        }
        items.append(QJsonObject{
            {QStringLiteral("DRecNo"), fJsonInt(ADO_Items->valueAt(row, QStringLiteral("DRecNo")))},
            {QStringLiteral("Ref"), fJsonInt(ADO_Items->valueAt(row, QStringLiteral("RefRecNo")))},
            {QStringLiteral("KindOfService"),
             fJsonInt(ADO_Items->valueAt(row, QStringLiteral("KindOfService")))},
            {QStringLiteral("RefScruple"), fJsonInt(ADO_Items->valueAt(row, QStringLiteral("RefScruple")))},
            {QStringLiteral("Tiers"), tiers}});
    }
    return items;
}

bool TForm_Sal_Clause::fErrorTier()
{
    // The tiers themselves are checked by the save (Sal.Fun_TierError), in the window's words.
    return false;
}

bool TForm_Sal_Clause::fErrorInsert()
{
    ADO_Items->checkBrowseMode();
    ADO_Tiers->checkBrowseMode();
    // Every item names what its code says.
    if (vRelation != 1)
        for (int row = 0; row < ADO_Items->recordCount(); ++row) {
            if (!ADO_Items->valueAt(row, QStringLiteral("Name")).toString().isEmpty()) continue;
            ADO_Items->setRecNo(row + 1);
            pMsgError(fColumn(MyDBGrid_Right, QStringLiteral("Code"))->Title().Caption() +
                      QStringLiteral(" را وارد کنید."));
            fSetFocus(MyDBGrid_Right);
            return true;
        }
    if (vRelation == 4 && MyEdit_CustomerCode->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کد مشتری"));
        fSetFocus(MyEdit_CustomerCode);
        return true;
    }
    // A code that names no customer is not saved as "no customer".
    if (vRelation == 4 && !SalClauseData::fFind(3, 0, MyEdit_CustomerCode->text().trimmed()).ref.isValid()) {
        pMsgInvalid(QStringLiteral("کد مشتری"));
        fSetFocus(MyEdit_CustomerCode);
        return true;
    }
    if (!MyEdit_StartDate->CheckDate()) {
        pMsgEnter(QStringLiteral("تاریخ شروع"));
        fSetFocus(MyEdit_StartDate);
        return true;
    }
    if (!MyEdit_EndDate->CheckDate()) {
        pMsgEnter(QStringLiteral("تاریخ پایان"));
        fSetFocus(MyEdit_EndDate);
        return true;
    }
    if (MyEdit_StartDate->text() > MyEdit_EndDate->text()) {
        pMsgError(QStringLiteral("تاریخ پایان نمی تواند کوچکتر از تاریخ شروع باشد."));
        fSetFocus(MyEdit_EndDate);
        return true;
    }
    return fErrorTier();
}

void TForm_Sal_Clause::pSave()
{
    QVariant customer = fNull();
    if (vRelation == 4) {
        const SalClauseData::Found found = SalClauseData::fFind(3, 0, MyEdit_CustomerCode->text().trimmed());
        if (found.ref.isValid()) customer = found.ref;
    }
    SalClauseData::Save save;
    save.recNo = vNew ? 0 : ADO_Clause->value(QStringLiteral("RecNo")).toInt();
    save.belong = vRefBelong;
    save.title = MyEdit_Title->text().trimmed();
    save.startDate = MyEdit_StartDate->text();
    save.endDate = MyEdit_EndDate->text();
    save.typeBase = ComboBox_TypeBase->currentIndex() + 1;
    save.customer = customer;
    save.itemsJson = QString::fromUtf8(QJsonDocument(fItemsJson()).toJson(QJsonDocument::Compact));
    save.version = fEditVersion();
    vSavedRecNo = SalClauseData::fSave(save);
}

bool TForm_Sal_Clause::fInUse()
{
    const QString first = SalClauseData::fFirstUse(vRefBelong, ADO_Clause->value(QStringLiteral("StartDate")),
                                                   ADO_Clause->value(QStringLiteral("EndDate")));
    if (first.isEmpty()) return false;
    pMsgError(QStringLiteral("از عامل فوق در اسناد فروش استفاده شده است."));
    return true;
}

void TForm_Sal_Clause::pDelete()
{
    SalClauseData::pDelete(ADO_Clause->value(QStringLiteral("RecNo")));
}
