#include "shop/factors/Unit_Sal_StoreDetailBelong.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString fTitle(int indexValue)
{
    switch (indexValue) {
    case 1:
        return QStringLiteral("مبلغ");
    case 2:
        return QStringLiteral("درصد");
    case 3:
        return QStringLiteral("فی");
    default:
        return QStringLiteral("پارامتر");
    }
}
} // namespace

TForm_Sal_StoreDetailBelong::TForm_Sal_StoreDetailBelong(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_StoreDetailBelong"));
    setWindowTitle(QStringLiteral("ريز عوامل ريالي فروش فروشگاهي"));
    setLayoutDirection(Qt::RightToLeft);

    ADO_DefineBelong = new DataSet(this);
    ADO_Exportation = new DataSet(this);
    MyEdit_BelongCode = new TMyEdit(this);
    MyEdit_BelongCode->setObjectName(QStringLiteral("MyEdit_BelongCode"));
    MyEdit_BelongCode->setReadOnly(true);
    MyEdit_BelongName = new TMyEdit(this);
    MyEdit_BelongName->setObjectName(QStringLiteral("MyEdit_BelongName"));
    MyEdit_BelongName->setReadOnly(true);
    MyEdit_Amount = new TMyEdit(this);
    MyEdit_Amount->setObjectName(QStringLiteral("MyEdit_Amount"));
    MyEdit_Amount->SetEditMode(edReal);
    MyEdit_Amount->SetUseSaparator(true);
    Label_Amount = new QLabel(this);
    BitBtn_SelectBelong = fPickerButton("BitBtn_SelectBelong", this);
    BitBtn_Amount = new QToolButton(this);
    BitBtn_Amount->setObjectName(QStringLiteral("BitBtn_Amount"));
    BitBtn_Amount->setText(QStringLiteral("اعمال"));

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
    AclEdit =
        action("AclEdit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F3), [this] { AclEditExecute(); });
    AclUndo = action("AclUndo", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                     [this] { AclUndoExecute(); });
    AclNew = action("AclNew", QStringLiteral("جديد"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                    [this] { AclNewExecute(); });
    AclSelectBelong =
        action("AclSelectBelong", QStringLiteral("انتخاب عامل"), {}, [this] { AclSelectBelongExecute(); });
    AclAmount = action("AclAmount", QStringLiteral("اعمال پارامتر"), {}, [this] { AclAmountExecute(); });
    AclExit = action("AclExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    connect(BitBtn_SelectBelong, &QToolButton::clicked, AclSelectBelong, &QAction::trigger);
    connect(BitBtn_Amount, &QToolButton::clicked, AclAmount, &QAction::trigger);

    MyDBGrid_Exportation = fListGrid(ADO_Exportation,
                                     {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                      {QStringLiteral("ObjectCode"), QStringLiteral("کد کالا")},
                                      {QStringLiteral("ObjectName"), QStringLiteral("عنوان کالا")},
                                      {QStringLiteral("Qty"), QStringLiteral("مقدار")},
                                      {QStringLiteral("SumAmount"), QStringLiteral("مبلغ")},
                                      {QStringLiteral("Amount"), QStringLiteral("پارامتر")},
                                      {QStringLiteral("AmountBelong"), QStringLiteral("مبلغ عامل")}},
                                     this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    for (int column : {4, 5, 6})
        MyDBGrid_Exportation->Columns()[column]->SetUseSaparator(true);
    MyDBGrid_ListBelong = fListGrid(ADO_DefineBelong,
                                    {{QStringLiteral("BelongCode"), QStringLiteral("کد عامل")},
                                     {QStringLiteral("BelongName"), QStringLiteral("عنوان عامل")},
                                     {QStringLiteral("CalOrdering"), QStringLiteral("اولويت محاسبه")},
                                     {QStringLiteral("DocumentUse"), QStringLiteral("استفاده در اسناد")},
                                     {QStringLiteral("AmountType"), QStringLiteral("نوع مبلغ")},
                                     {QStringLiteral("SumAmountBelong"), QStringLiteral("مبلغ")},
                                     {QStringLiteral("BelongType"), QStringLiteral("نوع عامل")}},
                                    this);
    MyDBGrid_ListBelong->setObjectName(QStringLiteral("MyDBGrid_ListBelong"));
    MyDBGrid_ListBelong->Columns()[5]->SetUseSaparator(true);

    auto *box = new QHBoxLayout;
    box->addWidget(new QLabel(QStringLiteral("عامل :"), this));
    box->addWidget(MyEdit_BelongCode);
    box->addWidget(BitBtn_SelectBelong);
    box->addWidget(MyEdit_BelongName, 2);
    box->addWidget(Label_Amount);
    box->addWidget(MyEdit_Amount);
    box->addWidget(BitBtn_Amount);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(box);
    layout->addWidget(MyDBGrid_Exportation, 3);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_ListBelong, 2);

    // A row's parameter is typed on the row (double click) while a factor that is not definite is edited.
    connect(MyDBGrid_Exportation, &QAbstractItemView::doubleClicked, this, [this] {
        if (!vEditing || vSureAmount || vIndexValue == 0 || ADO_Exportation->isEmpty()) return;
        bool ok = false;
        const QString typed = QInputDialog::getText(
            this, fTitle(vIndexValue), fTitle(vIndexValue) + QStringLiteral(" :"), QLineEdit::Normal,
            ADO_Exportation->asString(QStringLiteral("Amount")), &ok);
        if (ok) pSetRowParameter(ADO_Exportation->value(QStringLiteral("Row")).toInt(), typed);
    });
    connect(ADO_DefineBelong, &DataSet::currentChanged, this, [this] {
        if (!vLoading && !vEditing) AclSearchExecute();
    });
    pSetTitle(0);
    pLock(false);
    resize(900, 600);
}

TForm_Sal_StoreDetailBelong::~TForm_Sal_StoreDetailBelong() = default;

void TForm_Sal_StoreDetailBelong::pManagerForm(int refRecNo)
{
    vRefRecNo = refRecNo;
}

bool TForm_Sal_StoreDetailBelong::ShowForm(int refRecNo)
{
    TForm_Sal_StoreDetailBelong form(QApplication::activeWindow());
    form.pManagerForm(refRecNo);
    form.exec();
    return form.vChangeBelong;
}

void TForm_Sal_StoreDetailBelong::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    vChangeBelong = false;
    CADO_DefineBelong();
    AclSearchExecute();
}

void TForm_Sal_StoreDetailBelong::CADO_DefineBelong()
{
    vLoading = true;
    const int keep = vRefBelong;
    ADO_DefineBelong->close();
    const SqlStatement factors = StoreFactorsData::fAmountFactors(vRefRecNo);
    ADO_DefineBelong->setSql(factors.sql, factors.values);
    try {
        ADO_DefineBelong->open();
        if (keep) ADO_DefineBelong->locate({QStringLiteral("RefBelong")}, {keep});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    vLoading = false;
}

void TForm_Sal_StoreDetailBelong::AclSearchExecute()
{
    pLock(false);
    vParameter.clear();
    vRowParams.clear();
    if (!ADO_DefineBelong->isOpen() || ADO_DefineBelong->isEmpty()) {
        pLoadFactor(0);
        return;
    }
    pLoadFactor(ADO_DefineBelong->value(QStringLiteral("RefBelong")).toInt());
}

void TForm_Sal_StoreDetailBelong::pLoadFactor(int belong)
{
    vRefBelong = belong;
    vIndexValue = 0;
    vIndexDocumentUse = 0;
    vSureAmount = false;
    MyEdit_BelongCode->clear();
    MyEdit_BelongName->clear();
    MyEdit_Amount->clear();
    if (belong) {
        if (const auto factor = StoreFactorsData::fDefinition(belong)) {
            MyEdit_BelongCode->setText(factor->code);
            MyEdit_BelongName->setText(factor->name);
            vIndexValue = factor->indexValue;
            vIndexDocumentUse = factor->documentUse;
            vSureAmount = factor->amountType == 1;
        }
    }
    MyEdit_BelongCode->setProperty("Tag", belong);
    pSetTitle(vIndexValue);
    pLock(vEditing);
    pShowRows();
}

void TForm_Sal_StoreDetailBelong::pShowRows()
{
    ADO_Exportation->close();
    if (!vRefBelong) return;
    QJsonArray hand;
    for (auto i = vRowParams.cbegin(); i != vRowParams.cend(); ++i)
        hand.append(
            QJsonObject{{QStringLiteral("Radif"), i.key()}, {QStringLiteral("Parameter"), i.value()}});
    const QVariant parameter = vParameter.isEmpty() ? QVariant() : QVariant(vParameter);
    const QVariant rows =
        hand.isEmpty() ? QVariant()
                       : QVariant(QString::fromUtf8(QJsonDocument(hand).toJson(QJsonDocument::Compact)));
    const SqlStatement valued = StoreFactorsData::fAmountRows(vRefRecNo, vRefBelong, parameter, rows);
    ADO_Exportation->setSql(valued.sql, valued.values);
    try {
        ADO_Exportation->open();
    } catch (const SqlError &e) {
        // The server's refusal of a parameter (a definite factor's, a negative one) is the user's to read.
        pMsgError(e.text);
    }
}

void TForm_Sal_StoreDetailBelong::pLock(bool editing)
{
    vEditing = editing;
    const bool listed = ADO_DefineBelong->isOpen() && !ADO_DefineBelong->isEmpty();
    AclNew->setEnabled(!editing);
    MyDBGrid_ListBelong->setEnabled(!editing);
    AclSelectBelong->setEnabled(editing);
    BitBtn_SelectBelong->setEnabled(editing);
    AclOk->setEnabled(editing);
    AclUndo->setEnabled(editing);
    AclEdit->setEnabled(!editing && listed);
    AclDelete->setEnabled(!editing && listed);
    const bool parameter = editing && !vSureAmount && vIndexValue != 0;
    MyEdit_Amount->setEnabled(parameter);
    BitBtn_Amount->setEnabled(parameter);
    AclAmount->setEnabled(parameter);
}

void TForm_Sal_StoreDetailBelong::pSetTitle(int indexValue)
{
    Label_Amount->setText(fTitle(indexValue) + QStringLiteral(" :"));
    if (MyDBGrid_Exportation->Columns().Count() > 5)
        MyDBGrid_Exportation->Columns()[5]->Title().SetCaption(fTitle(indexValue));
}

void TForm_Sal_StoreDetailBelong::AclNewExecute()
{
    vNew = true;
    vParameter.clear();
    vRowParams.clear();
    vEditing = true;
    pLoadFactor(0);
    fSetFocus(BitBtn_SelectBelong);
}

void TForm_Sal_StoreDetailBelong::AclEditExecute()
{
    if (!vRefBelong) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 3120, vRefRecNo)) return;
    if (vSureAmount) {
        pMsgError(QStringLiteral("عامل انتخابی قطعی می باشد."));
        return;
    }
    vNew = false;
    pLock(true);
    fSetFocus(MyEdit_Amount);
}

void TForm_Sal_StoreDetailBelong::AclUndoExecute()
{
    vEditing = false;
    CADO_DefineBelong();
    AclSearchExecute();
}

void TForm_Sal_StoreDetailBelong::AclSelectBelongExecute()
{
    if (!vEditing) return;
    if (!vNew && vIndexDocumentUse == 1) {
        pMsgError(QStringLiteral("عامل اجباری می باشد."));
        return;
    }
    // Only a factor being added is chosen; a stored one keeps its factor and changes its parameters.
    if (!vNew || vRefBelong) return;
    TForm_MultiList list(this);
    list.ColumnAdd(QStringLiteral("BelongName"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("BelongCode"), QStringLiteral("کد"), QStringLiteral("80"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    try {
        const SqlStatement choices = StoreFactorsData::fAmountChoices(vRefRecNo);
        list.FormInit(choices.sql, QStringLiteral("لیست عوامل"), QString(), choices.values, false, 0, 0, false, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    pChooseBelong(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Sal_StoreDetailBelong::pChooseBelong(int belong)
{
    vNew = true;
    vEditing = true;
    vParameter.clear();
    vRowParams.clear();
    pLoadFactor(belong);
}

void TForm_Sal_StoreDetailBelong::AclAmountExecute()
{
    const QString typed = MyEdit_Amount->MainValue().remove(u',').trimmed();
    bool number = false;
    const double value = typed.toDouble(&number);
    if (!number || value == 0) {
        pMsgError(fTitle(vIndexValue) + QStringLiteral(" را وارد کنید."));
        return;
    }
    vParameter = typed;
    vRowParams.clear();
    pShowRows();
}

void TForm_Sal_StoreDetailBelong::pSetRowParameter(int radif, const QString &parameter)
{
    const QString plain = QString(parameter).remove(u',').trimmed();
    bool number = false;
    plain.toDouble(&number);
    if (!number) return;
    vRowParams.insert(radif, plain);
    pShowRows();
}

void TForm_Sal_StoreDetailBelong::AclOkExecute()
{
    if (!vEditing) return;
    if (!vRefBelong) {
        pMsgEnter(QStringLiteral("عامل"));
        fSetFocus(BitBtn_SelectBelong);
        return;
    }
    QList<StoreFactorParameter> rows;
    for (auto i = vRowParams.cbegin(); i != vRowParams.cend(); ++i)
        rows.append({i.key(), i.value()});
    try {
        StoreFactorsData::fSave(vRefRecNo, vRefBelong, vParameter, rows);
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
        return;
    } catch (const SqlError &e) {
        pReadAgainAfter(e);
        return;
    }
    vChangeBelong = true;
    vEditing = false;
    CADO_DefineBelong();
    AclSearchExecute();
    accept();
}

void TForm_Sal_StoreDetailBelong::pReadAgainAfter(const SqlError &error)
{
    if (!TForm_Sal_StoreDetailQtyBelong::fRefused(error, vRefRecNo)) return;
    vEditing = false;
    pLock(false);
    CADO_DefineBelong();
    AclSearchExecute();
}

void TForm_Sal_StoreDetailBelong::AclDeleteExecute()
{
    if (vEditing || !vRefBelong) return;
    if (fAccessDenied(QStringLiteral("حذف"), 3121, vRefRecNo)) return;
    if (vIndexDocumentUse == 1) {
        pMsgError(QStringLiteral("عامل انتخابی اجباری می باشد."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    try {
        StoreFactorsData::fDelete(vRefRecNo, vRefBelong);
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
        return;
    } catch (const SqlError &e) {
        pReadAgainAfter(e);
        return;
    }
    vChangeBelong = true;
    CADO_DefineBelong();
    AclSearchExecute();
    pBalloonStatus(8);
    accept();
}
