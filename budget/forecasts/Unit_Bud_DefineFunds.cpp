#include "forecasts/Unit_Bud_DefineFunds.h"

#include "forecasts/Unit_Bud_DefineFundsData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

TForm_Bud_DefineFunds::TForm_Bud_DefineFunds(const ClrListSpec &spec, QWidget *parent)
    : TForm_Clr_List(spec, parent)
{
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(4);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(500);
    vFieldsLayout->addRow(QStringLiteral("کد:"), MyEdit_Code);
    vFieldsLayout->addRow(QStringLiteral("عنوان:"), MyEdit_Name);
    vFields.bindText(MyEdit_Code, QStringLiteral("Code"));
    vFields.bindText(MyEdit_Name, QStringLiteral("Name"));
    vToolBar->addAction(AclExit);
    const SqlStatement list = fBudFundsList(spec.table);
    pOpenList(list.sql, list.values);
    pAddGrid(
        {{QStringLiteral("Code"), QStringLiteral("کد")}, {QStringLiteral("Name"), QStringLiteral("عنوان")}});
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_DefineObject"));
}

bool TForm_Bud_DefineFunds::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    MyEdit_Code->setText(MyEdit_Code->text().trimmed());
    bool taken = false;
    try {
        taken = !MyEdit_Code->text().isEmpty() &&
                fBudFundCodeTaken(vSpec.table, vNew ? 0 : fRecNo(), MyEdit_Code->text());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان فعالیت"));
        fSetFocus(MyEdit_Name);
    } else if (MyEdit_Code->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        fSetFocus(MyEdit_Name);
    } else if (taken) {
        pMsgDuplicate(QStringLiteral("کد"));
        fSetFocus(MyEdit_Code);
    } else {
        return false;
    }
    return true;
}

TForm_Bud_DefineResource::TForm_Bud_DefineResource(QWidget *parent)
    : TForm_Bud_DefineFunds({"Form_Bud_DefineResource", QStringLiteral("تعریف منابع"),
                             QStringLiteral("Tbl_Bud_DefineResource"), RightNewResource, RightEditResource,
                             RightDeleteResource, QString(), false},
                            parent)
{
}

TForm_Bud_DefineCosts::TForm_Bud_DefineCosts(QWidget *parent)
    : TForm_Bud_DefineFunds({"Form_Bud_DefineCosts", QStringLiteral("تعریف مصارف"),
                             QStringLiteral("Tbl_Bud_DefineCosts"), RightNewUse, RightEditUse, RightDeleteUse,
                             QString(), false},
                            parent)
{
}

TForm_Bud_DefineShareStock::TForm_Bud_DefineShareStock(QWidget *parent)
    : TForm_Clr_List({"Form_Bud_DefineShareStock", QStringLiteral("تعریف سهام"),
                      QStringLiteral("Tbl_Bud_DefineShareStock"), RightNewShare, RightEditShare,
                      RightDeleteShare, QString(), false},
                     parent)
{
    auto edit = [this](const char *name, int length) {
        auto *box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(length);
        return box;
    };
    MyEdit_StockTypeName = edit("MyEdit_StockTypeName", 200);
    MyEdit_Name = edit("MyEdit_Name", 500);
    MyEdit_MainValue = edit("MyEdit_MainValue", 20);
    MyEdit_Fee = edit("MyEdit_Fee", 20);
    for (TMyEdit *number : {MyEdit_MainValue, MyEdit_Fee}) {
        number->SetEditMode(edDigit);
        number->SetUseSaparator(true);
        connect(number, &QLineEdit::textChanged, this, [this] { pShowNominalValue(); });
    }
    auto *moein = edit("MyEdit_RNMoein", 12);
    moein->setVisible(false);
    Label_Moein = new QLabel(this);
    Label_NominalValue = new QLabel(this);
    Label_NominalValue->setObjectName(QStringLiteral("Label_NominalValue"));
    AclSelectMoein = fAddAction("AclSelectMoein", QStringLiteral("..."), [this] {
        if (!fEditing()) return;
        QVariantList values;
        const QString condition = fBudShareMoeinsCondition(
            findChild<TMyEdit *>(QStringLiteral("MyEdit_RNMoein"))->text().toInt(), values);
        const QList<QVariantMap> rows = fCosPick(
            this, fBudShareMoeinsTable(), QStringLiteral("لیست حساب های معین"), QStringLiteral("NameMoein"),
            QStringLiteral("عنوان"), QStringLiteral("CodeMoein"), QStringLiteral("کد"), condition, values);
        if (!rows.isEmpty()) pSetMoein(rows.first().value(QStringLiteral("recno")).toInt());
    });
    auto *moeinRow = new QHBoxLayout;
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectMoein);
    moeinRow->addWidget(Label_Moein, 1);
    moeinRow->addWidget(pick);
    vFieldsLayout->addRow(QStringLiteral("نوع سهام:"), MyEdit_StockTypeName);
    vFieldsLayout->addRow(QStringLiteral("عنوان سهام:"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("معین:"), moeinRow);
    vFieldsLayout->addRow(QStringLiteral("تعداد موجود:"), MyEdit_MainValue);
    vFieldsLayout->addRow(QStringLiteral("فی اسمی:"), MyEdit_Fee);
    vFieldsLayout->addRow(QStringLiteral("ارزش اسمی:"), Label_NominalValue);
    vFields.bindText(MyEdit_StockTypeName, QStringLiteral("StockTypeName"));
    vFields.bindText(MyEdit_Name, QStringLiteral("Name"));
    vFields.bindText(MyEdit_MainValue, QStringLiteral("MainValue"));
    vFields.bindText(MyEdit_Fee, QStringLiteral("Fee"));
    vFields.bindText(moein, QStringLiteral("RNMoein"));
    vToolBar->addAction(AclExit);
    const SqlStatement list = fBudShareStocksList();
    pOpenList(list.sql, list.values);
    pAddGrid({{QStringLiteral("StockTypeName"), QStringLiteral("نوع سهام")},
              {QStringLiteral("Name"), QStringLiteral("عنوان")},
              {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")}});
}

void TForm_Bud_DefineShareStock::pShowNominalValue()
{
    const Money count = Money::fromText(MyEdit_MainValue->MainValue()).value_or(Money());
    const Money fee = Money::fromText(MyEdit_Fee->MainValue()).value_or(Money());
    const Money value = Money::fromText((Exact(count) * Exact(fee)).toText(4)).value_or(Money());
    Label_NominalValue->setText(value.isZero() ? QStringLiteral("0") : fFormatNumber(value));
}

void TForm_Bud_DefineShareStock::pSetMoein(int moein)
{
    findChild<TMyEdit *>(QStringLiteral("MyEdit_RNMoein"))
        ->setText(moein ? QString::number(moein) : QString());
    QString title;
    try {
        if (moein) title = fBudShareMoeinTitle(moein);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Label_Moein->setText(title);
}

void TForm_Bud_DefineShareStock::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    pSetMoein(findChild<TMyEdit *>(QStringLiteral("MyEdit_RNMoein"))->text().toInt());
    pShowNominalValue();
}

// The numbers as typed (without separators) and no account when none is chosen.
void TForm_Bud_DefineShareStock::pSave()
{
    vSaved =
        fBudSaveShareStock({.recNo = vNew ? 0 : fRecNo(),
                            .typeName = MyEdit_StockTypeName->text(),
                            .name = MyEdit_Name->text(),
                            .count = MyEdit_MainValue->MainValue(),
                            .nominalPrice = MyEdit_Fee->MainValue(),
                            .moein = findChild<TMyEdit *>(QStringLiteral("MyEdit_RNMoein"))->text().toInt()});
}

QVariantList TForm_Bud_DefineShareStock::fSavedKey() const
{
    return {vSaved};
}

bool TForm_Bud_DefineShareStock::fErrorInsert()
{
    const QList<QPair<TMyEdit *, const char *>> required{{MyEdit_StockTypeName, "نوع سهام"},
                                                         {MyEdit_Name, "عنوان سهام"},
                                                         {MyEdit_MainValue, "تعداد سهام"},
                                                         {MyEdit_Fee, "فی سهام"}};
    for (const auto &[edit, word] : required) {
        edit->setText(edit->text().trimmed());
        if (!edit->text().isEmpty()) continue;
        pMsgEnter(QString::fromUtf8(word));
        fSetFocus(edit);
        return true;
    }
    return false;
}
