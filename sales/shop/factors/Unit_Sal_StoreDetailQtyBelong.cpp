#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_FactorEvaluation.h"
#include "session/Unit_Main_CheckGrid.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>


TForm_Sal_StoreDetailQtyBelong::TForm_Sal_StoreDetailQtyBelong(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_StoreDetailQtyBelong"));
    setWindowTitle(QStringLiteral("ريز عوامل مقداري فروش فروشگاهي"));
    setLayoutDirection(Qt::RightToLeft);

    ADO_DefineBelong = new DataSet(this);
    ADO_Exportation = new DataSet(this);
    MyEdit_BelongCode = new TMyEdit(this);
    MyEdit_BelongCode->setObjectName(QStringLiteral("MyEdit_BelongCode"));
    MyEdit_BelongCode->setReadOnly(true);
    MyEdit_BelongName = new TMyEdit(this);
    MyEdit_BelongName->setObjectName(QStringLiteral("MyEdit_BelongName"));
    MyEdit_BelongName->setReadOnly(true);
    BitBtn_SelectBelong = fPickerButton("BitBtn_SelectBelong", this);
    const auto edit = [this](const char *name) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    MyEdit_CellarCode = edit("MyEdit_CellarCode");
    MyEdit_ObjectCode = edit("MyEdit_ObjectCode");
    MyEdit_ObjectName = edit("MyEdit_ObjectName");
    MyEdit_ObjectName->setReadOnly(true);
    Combo_Scruple = new QComboBox(this);
    Combo_Scruple->setObjectName(QStringLiteral("Combo_Scruple"));
    MyEdit_Qty = edit("MyEdit_Qty");

    const auto action = [this](const char *name, const QString &text, const QKeySequence &key, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(text);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    AclOk = action("AclOk", QStringLiteral("تاييد"), QKeySequence(Qt::Key_F2), [this] { AclOkExecute(); });
    AclDelete = action("AclDelete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                       [this] { AclDeleteExecute(); });
    AclUndo = action("AclUndo", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                     [this] { AclUndoExecute(); });
    AclNew = action("AclNew", QStringLiteral("جديد"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                    [this] { AclNewExecute(); });
    AclEdit =
        action("AclEdit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F3), [this] { AclEditExecute(); });
    AclGiftList = action("AclGiftList", QStringLiteral("لیست کالاها"), QKeySequence(Qt::Key_F7),
                         [this] { AclGiftListExecute(); });
    AclSelectBelong =
        action("AclSelectBelong", QStringLiteral("انتخاب عامل"), {}, [this] { AclSelectBelongExecute(); });
    AclExit = action("AclExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    connect(BitBtn_SelectBelong, &QToolButton::clicked, AclSelectBelong, &QAction::trigger);

    MyDBGrid_Exportation = fListGrid(ADO_Exportation,
                                     {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                      {QStringLiteral("vObjectCode"), QStringLiteral("کد کالا")},
                                      {QStringLiteral("vObjectName"), QStringLiteral("عنوان کالا")},
                                      {QStringLiteral("vQty"), QStringLiteral("مقدار")},
                                      {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
                                      {QStringLiteral("CellarCode"), QStringLiteral("کد انبار")},
                                      {QStringLiteral("ObjectCode"), QStringLiteral("کد کالا")},
                                      {QStringLiteral("ObjectName"), QStringLiteral("عنوان کالا")},
                                      {QStringLiteral("ScrupleName"), QStringLiteral("واحد سنجش")},
                                      {QStringLiteral("Qty"), QStringLiteral("مقدار")}},
                                     this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->Columns()[4]->SetUseSaparator(true);
    MyDBGrid_ListBelong = fListGrid(ADO_DefineBelong,
                                    {{QStringLiteral("BelongCode"), QStringLiteral("کد عامل")},
                                     {QStringLiteral("BelongName"), QStringLiteral("عنوان عامل")},
                                     {QStringLiteral("CalOrdering"), QStringLiteral("اولويت محاسبه")},
                                     {QStringLiteral("DocumentUse"), QStringLiteral("استفاده در اسناد")},
                                     {QStringLiteral("AmountType"), QStringLiteral("نوع مبلغ")},
                                     {QStringLiteral("BelongType"), QStringLiteral("نوع عامل")}},
                                    this);
    MyDBGrid_ListBelong->setObjectName(QStringLiteral("MyDBGrid_ListBelong"));

    auto *box = new QHBoxLayout;
    box->addWidget(new QLabel(QStringLiteral("عامل :"), this));
    box->addWidget(MyEdit_BelongCode);
    box->addWidget(BitBtn_SelectBelong);
    box->addWidget(MyEdit_BelongName, 2);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(box);
    layout->addWidget(MyDBGrid_Exportation, 3);
    auto *gift = new QHBoxLayout;
    gift->addWidget(new QLabel(QStringLiteral("کد انبار :"), this));
    gift->addWidget(MyEdit_CellarCode);
    gift->addWidget(new QLabel(QStringLiteral("کد کالا :"), this));
    gift->addWidget(MyEdit_ObjectCode);
    gift->addWidget(MyEdit_ObjectName, 2);
    gift->addWidget(new QLabel(QStringLiteral("واحد سنجش :"), this));
    gift->addWidget(Combo_Scruple);
    gift->addWidget(new QLabel(QStringLiteral("مقدار :"), this));
    gift->addWidget(MyEdit_Qty);
    layout->addLayout(gift);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_ListBelong, 2);

    connect(ADO_DefineBelong, &DataSet::currentChanged, this, [this] {
        if (!vLoading && !vEditing) AclSearchExecute();
    });
    connect(ADO_Exportation, &DataSet::currentChanged, this, [this] {
        if (vEditGift) pShowGift();
    });
    connect(MyEdit_ObjectCode, &QLineEdit::editingFinished, this, [this] {
        if (!vEditGift) return;
        std::optional<SaleGiftItem> item;
        try {
            // Goods only of those kept in the warehouse typed.
            item = fGiftItem(ADO_Exportation->value(QStringLiteral("ItemKind")).toInt() + 1, fCellar(),
                             MyEdit_ObjectCode->text());
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
        vGiftObject = item ? item->RecNo : 0;
        MyEdit_ObjectName->setText(item ? item->Name : QString());
        if (item) pFillUnits(item->RecNo, ADO_Exportation->value(QStringLiteral("ItemKind")).toInt(), 0);
    });
    pLock(false);
    resize(1000, 600);
}

TForm_Sal_StoreDetailQtyBelong::~TForm_Sal_StoreDetailQtyBelong() = default;

void TForm_Sal_StoreDetailQtyBelong::pManagerForm(int refRecNo)
{
    vRefRecNo = refRecNo;
    // The mandatory gifts follow the sale's rows as they are now.
    fSaveGifts(0, false);
}

bool TForm_Sal_StoreDetailQtyBelong::fStoreGifts(QWidget *owner, int recNo, int belong, bool drop,
                                                 bool onlyUnpriced)
{
    // A gift no declaration prices is asked for first; the save refuses one left without a price.
    try {
        QList<StoreUnpricedGift> rates = StoreFactorsData::fUnpricedGifts(recNo, belong, drop);
        if (onlyUnpriced && rates.isEmpty()) return true;
        QList<StoreUnpricedGift> typed;
        for (StoreUnpricedGift &gift : rates) {
            const std::optional<Money> rate = fAskGiftPrice(owner, gift.Name);
            if (!rate) break;
            gift.Rate = rate->toString();
            typed.append(gift);
        }
        StoreFactorsData::fSaveGifts(recNo, belong, drop, typed);
        return true;
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &e) {
        fRefused(e, recNo);
    }
    return false;
}

bool TForm_Sal_StoreDetailQtyBelong::fRefused(const SqlError &error, int recNo)
{
    if (!fChangedElsewhere(error)) {
        pMsgSqlError(error);
        return false;
    }
    if (!fRefusedReadAgain(error)) return false;
    try {
        StoreSaleVersion::pRead(recNo);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

bool TForm_Sal_StoreDetailQtyBelong::ShowForm(int refRecNo)
{
    TForm_Sal_StoreDetailQtyBelong form(QApplication::activeWindow());
    form.pManagerForm(refRecNo);
    form.exec();
    return form.vChangeBelong;
}

void TForm_Sal_StoreDetailQtyBelong::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    vChangeBelong = false;
    CADO_DefineBelong();
    AclSearchExecute();
}

void TForm_Sal_StoreDetailQtyBelong::CADO_DefineBelong()
{
    vLoading = true;
    const int keep = vRefBelong;
    ADO_DefineBelong->close();
    const SqlStatement factors = StoreFactorsData::fGiftFactors(vRefRecNo);
    ADO_DefineBelong->setSql(factors.sql, factors.values);
    try {
        ADO_DefineBelong->open();
        if (keep) ADO_DefineBelong->locate({QStringLiteral("RefBelong")}, {keep});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    vLoading = false;
}

void TForm_Sal_StoreDetailQtyBelong::AclSearchExecute()
{
    pLock(false);
    if (!ADO_DefineBelong->isOpen() || ADO_DefineBelong->isEmpty()) {
        pLoadFactor(0);
        return;
    }
    pLoadFactor(ADO_DefineBelong->value(QStringLiteral("RefBelong")).toInt());
}

void TForm_Sal_StoreDetailQtyBelong::pLoadFactor(int belong)
{
    vRefBelong = belong;
    vIndexDocumentUse = 0;
    vIndexAmountType = 0;
    MyEdit_BelongCode->clear();
    MyEdit_BelongName->clear();
    if (belong) {
        if (const auto factor = StoreFactorsData::fDefinition(belong)) {
            MyEdit_BelongCode->setText(factor->code);
            MyEdit_BelongName->setText(factor->name);
            vIndexDocumentUse = factor->documentUse;
            vIndexAmountType = factor->amountType;
        }
    }
    MyEdit_BelongCode->setProperty("Tag", belong);
    pLock(vEditing);
    ADO_Exportation->close();
    if (!belong) return;
    const SqlStatement gifts = StoreFactorsData::fGiftRows(vRefRecNo, belong);
    ADO_Exportation->setSql(gifts.sql, gifts.values);
    try {
        ADO_Exportation->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_StoreDetailQtyBelong::pLock(bool editing)
{
    vEditing = editing;
    if (!editing) vEditGift = false;
    const bool listed = ADO_DefineBelong->isOpen() && !ADO_DefineBelong->isEmpty();
    AclNew->setEnabled(!editing);
    AclEdit->setEnabled(!editing && listed);
    MyDBGrid_ListBelong->setEnabled(!editing);
    AclSelectBelong->setEnabled(editing && !vEditGift);
    BitBtn_SelectBelong->setEnabled(editing && !vEditGift);
    // A definite factor's gift changes only its warehouse.
    const bool free = vEditGift && vIndexAmountType != 1;
    MyEdit_CellarCode->setEnabled(vEditGift);
    MyEdit_ObjectCode->setEnabled(free);
    Combo_Scruple->setEnabled(free);
    MyEdit_Qty->setEnabled(free);
    AclGiftList->setEnabled(free);
    if (!vEditGift) {
        for (TMyEdit *e : {MyEdit_CellarCode, MyEdit_ObjectCode, MyEdit_ObjectName, MyEdit_Qty})
            e->clear();
        Combo_Scruple->clear();
    }
    AclOk->setEnabled(editing);
    AclUndo->setEnabled(editing);
    AclDelete->setEnabled(!editing && listed);
}

void TForm_Sal_StoreDetailQtyBelong::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 3119, 0)) return;
    vEditing = true;
    vEditGift = false;
    pLoadFactor(0);
    fSetFocus(BitBtn_SelectBelong);
}

void TForm_Sal_StoreDetailQtyBelong::AclUndoExecute()
{
    vEditing = false;
    CADO_DefineBelong();
    AclSearchExecute();
}

void TForm_Sal_StoreDetailQtyBelong::AclSelectBelongExecute()
{
    if (!vEditing) return;
    TForm_MultiList list(this);
    list.ColumnAdd(QStringLiteral("BelongName"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("BelongCode"), QStringLiteral("کد"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    try {
        const SqlStatement choices = StoreFactorsData::fGiftChoices(vRefRecNo);
        list.FormInit(choices.sql, QStringLiteral("لیست عوامل"), QString(), choices.values, false, 0, 0, false, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    pChooseBelong(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Sal_StoreDetailQtyBelong::pChooseBelong(int belong)
{
    vEditing = true;
    pLoadFactor(belong);
}

void TForm_Sal_StoreDetailQtyBelong::AclOkExecute()
{
    if (!vEditing) return;
    if (!vRefBelong) {
        pMsgEnter(QStringLiteral("عامل"));
        fSetFocus(BitBtn_SelectBelong);
        return;
    }
    if (!(vEditGift ? fChangeGift() : fSaveGifts(vRefBelong, false))) return;
    // The window stays open on the stored factor.
    vChangeBelong = true;
    vEditing = false;
    CADO_DefineBelong();
    AclSearchExecute();
    fSetFocus(MyDBGrid_ListBelong);
}

void TForm_Sal_StoreDetailQtyBelong::AclDeleteExecute()
{
    if (vEditing || !vRefBelong) return;
    if (fAccessDenied(QStringLiteral("حذف"), 3121, vRefBelong)) return;
    if (vIndexDocumentUse == 1) {
        pMsgError(QStringLiteral("عامل انتخابی اجباری می باشد."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    if (!fSaveGifts(vRefBelong, true)) return;
    vChangeBelong = true;
    pBalloonStatus(8);
    accept();
}

void TForm_Sal_StoreDetailQtyBelong::AclEditExecute()
{
    if (vEditing || !vRefBelong) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 3120, vRefBelong)) return;
    if (vIndexDocumentUse == 1 && vIndexAmountType == 1) {
        pMsgError(QStringLiteral("عامل انتخابی اجباری و قطعی می باشد."));
        return;
    }
    if (!ADO_Exportation->isOpen() || ADO_Exportation->isEmpty()) return;
    vEditGift = true;
    pLock(true);
    pShowGift();
    fSetFocus(MyEdit_CellarCode);
}

void TForm_Sal_StoreDetailQtyBelong::pShowGift()
{
    if (!ADO_Exportation->isOpen() || ADO_Exportation->isEmpty()) return;
    MyEdit_CellarCode->setText(ADO_Exportation->value(QStringLiteral("CellarCode")).toString());
    MyEdit_ObjectCode->setText(ADO_Exportation->value(QStringLiteral("ObjectCode")).toString());
    MyEdit_ObjectName->setText(ADO_Exportation->value(QStringLiteral("ObjectName")).toString());
    MyEdit_Qty->setText(ADO_Exportation->value(QStringLiteral("Qty")).toString());
    vGiftObject = ADO_Exportation->value(QStringLiteral("RefObject")).toInt();
    pFillUnits(vGiftObject, ADO_Exportation->value(QStringLiteral("ItemKind")).toInt(),
               ADO_Exportation->value(QStringLiteral("RefScruple")).toInt());
}

void TForm_Sal_StoreDetailQtyBelong::pFillUnits(int object, int kind, int scruple)
{
    Combo_Scruple->clear();
    try {
        for (const IdName &unit : StoreFactorsData::fGiftUnits(object, kind))
            Combo_Scruple->addItem(unit.name, unit.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    const int at = Combo_Scruple->findData(scruple);
    if (at >= 0) Combo_Scruple->setCurrentIndex(at);
}

void TForm_Sal_StoreDetailQtyBelong::AclGiftListExecute()
{
    if (!vEditGift || vIndexAmountType == 1) return;
    const int kind = ADO_Exportation->value(QStringLiteral("ItemKind")).toInt();
    std::optional<SaleGiftItem> item;
    try {
        item = fPickGiftItem(this, kind + 1, fCellar());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (!item) return;
    vGiftObject = item->RecNo;
    MyEdit_ObjectCode->setText(item->Code);
    MyEdit_ObjectName->setText(item->Name);
    pFillUnits(item->RecNo, kind, 0);
}

int TForm_Sal_StoreDetailQtyBelong::fCellar() const
{
    return fGiftCellar(MyEdit_CellarCode->text().trimmed());
}

bool TForm_Sal_StoreDetailQtyBelong::fChangeGift()
{
    int cellar = 0;
    try {
        cellar = fCellar();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    if (!cellar) {
        pMsgEnter(QStringLiteral("کد انبار"));
        fSetFocus(MyEdit_CellarCode);
        return false;
    }
    if (!vGiftObject) {
        pMsgEnter(QStringLiteral("کد کالا"));
        fSetFocus(MyEdit_ObjectCode);
        return false;
    }
    const int radif = ADO_Exportation->value(QStringLiteral("GiftRadif")).toInt();
    QString rate;
    for (;;) {
        try {
            StoreFactorsData::fChangeGift(vRefRecNo, radif, cellar, vGiftObject,
                                          Combo_Scruple->currentData().toInt(), MyEdit_Qty->text(), rate);
            return true;
        } catch (const SaleDocumentRefused &refused) {
            // A new item no declaration prices: its price is asked, and the change stored with it.
            const QJsonObject gift = QJsonDocument::fromJson(refused.Detail.toUtf8())
                                         .object()
                                         .value(QLatin1String("giftprice"))
                                         .toObject();
            if (!gift.isEmpty() && rate.isEmpty()) {
                if (const std::optional<Money> typed =
                        fAskGiftPrice(this, gift.value(QLatin1String("name")).toString())) {
                    rate = typed->toString();
                    continue;
                }
            }
            pMsgError(refused.text);
            return false;
        } catch (const SqlError &e) {
            if (fRefused(e, vRefRecNo)) {
                CADO_DefineBelong();
                AclSearchExecute();
            }
            return false;
        }
    }
}
