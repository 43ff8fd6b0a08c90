#include "chart/Unit_Acc_DefineValuta.h"

#include "chart/Unit_Acc_DefineValutaData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"

#include <algorithm>

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QToolBar>

namespace {
const int ValutaKind = 8;
const int LastStandardNumber = 26;
} // namespace

TForm_Acc_DefineValuta::TForm_Acc_DefineValuta(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineValuta"));
    setWindowTitle(QStringLiteral("تعريف ارز"));
    setLayoutDirection(Qt::RightToLeft);
    // Every detail account of every kind takes its key from one series.
    vKeyTable = QStringLiteral("View_Acc_ListFormal");
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonNew = vBalloonChanged = 0;
    pSetRight(Verb::New, 416);
    pSetRight(Verb::Edit, 417);
    pSetRight(Verb::Delete, 418);

    ADO_DefineValuta = new DataSet(this);
    const SqlStatement rows = fAccValutaRows();
    ADO_DefineValuta->setSql(rows.sql, rows.values);
    ADO_DefineValuta->open();

    MyEdit_CodeFormal = new TMyEdit(this);
    MyEdit_CodeFormal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeFormal));
    if (fCodeLength() > 0) MyEdit_CodeFormal->setMaxLength(fCodeLength());
    MyEdit_NameValuta = new TMyEdit(this);
    MyEdit_NameLatin = new TMyEdit(this);
    MyEdit_Country = new TMyEdit(this);
    MyEdit_Alpha = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_NameValuta, MyEdit_NameLatin, MyEdit_Country, MyEdit_Alpha})
        edit->setMaxLength(50);
    ComboBox_TTMS = new QComboBox(this);
    for (const KeyName &type : fAccValutaTypes())
        ComboBox_TTMS->addItem(type.name, type.key);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_DefaultValue = new QCheckBox(QStringLiteral("پيش فرض"), this);
    CheckBox_ValutaDecimal = new QCheckBox(QStringLiteral("اعشار پذیر"), this);
    AclSelectValuta =
        fAddAction("AclSelectValuta", QStringLiteral("لیست ارزها"), [this] { AclSelectValutaExecute(); });

    MyDBGrid_DefineValuta = fListGrid(ADO_DefineValuta,
                                      {{QStringLiteral("CodeFormal"), QStringLiteral("کد تفصيلي")},
                                       {QStringLiteral("NameValuta"), QStringLiteral("عنوان")},
                                       {QStringLiteral("Country"), QStringLiteral("کشور")},
                                       {QStringLiteral("Alpha"), QStringLiteral("اختصار")}},
                                      this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return fLatinTemplate(QStringLiteral("Rep_Acc_DefineValuta")); }, ADO_DefineValuta,
        AclPrinting));
    auto *alphaRow = new QHBoxLayout;
    alphaRow->addWidget(MyEdit_Alpha);
    auto *picker = new QToolBar(this);
    picker->addAction(AclSelectValuta);
    alphaRow->addWidget(picker);
    auto *flags = new QHBoxLayout;
    for (QCheckBox *box : {CheckBox_Active, CheckBox_DefaultValue, CheckBox_ValutaDecimal})
        flags->addWidget(box);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد تفضيلي :"), MyEdit_CodeFormal);
    fields->addRow(QStringLiteral("عنوان : "), MyEdit_NameValuta);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameLatin);
    fields->addRow(QStringLiteral("کشور :"), MyEdit_Country);
    fields->addRow(QStringLiteral("اختصار :"), alphaRow);
    fields->addRow(QStringLiteral("نوع ارز :"), ComboBox_TTMS);
    fields->addRow(QString(), flags);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_DefineValuta);

    vFields.bindText(MyEdit_CodeFormal, QStringLiteral("CodeFormal"));
    vFields.bindText(MyEdit_NameValuta, QStringLiteral("NameValuta"));
    vFields.bindText(MyEdit_NameLatin, QStringLiteral("NameLatin"));
    vFields.bindText(MyEdit_Country, QStringLiteral("Country"));
    vFields.bindText(MyEdit_Alpha, QStringLiteral("Alpha"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    // a new currency is not the default unless ticked: the save would take the default from another
    vFields.bindSwitch(CheckBox_DefaultValue, QStringLiteral("DefaultValue"), false);
    vFields.bindSwitch(CheckBox_ValutaDecimal, QStringLiteral("ValutaDecimal"), false);
    addEditControls(vFields.fControls() << ComboBox_TTMS);
    addBrowseControls({MyDBGrid_DefineValuta});
    setDataSet(ADO_DefineValuta);
    resize(600, 520);
}

TForm_Acc_DefineValuta::~TForm_Acc_DefineValuta()
{
    setDataSet(nullptr);
}

int TForm_Acc_DefineValuta::fCodeLength() const
{
    return Session.AccLenKind[ValutaKind];
}

void TForm_Acc_DefineValuta::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    const bool flags = !fAccessDenied(QString(), 419);
    CheckBox_Active->setVisible(flags);
    CheckBox_DefaultValue->setVisible(flags);
    fSetFocus(MyDBGrid_DefineValuta);
}

bool TForm_Acc_DefineValuta::fUsed() const
{
    return vRecNo > 0 && fAccValutaInUse(vRecNo);
}

void TForm_Acc_DefineValuta::pLockValuta()
{
    const bool editing = fEditing();
    const bool namesWritable = editing && !fUsed();
    for (TMyEdit *edit :
         {MyEdit_CodeFormal, MyEdit_NameValuta, MyEdit_NameLatin, MyEdit_Country, MyEdit_Alpha})
        edit->setReadOnly(!namesWritable);
    AclSelectValuta->setEnabled(namesWritable);
    if (!Session.CompanyIsPrimary) {
        AclNew->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Acc_DefineValuta::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockValuta();
}

void TForm_Acc_DefineValuta::AclFetchExecute()
{
    vRecNo = ADO_DefineValuta->value(QStringLiteral("RecNo")).toInt();
    vCodeValuta = ADO_DefineValuta->value(QStringLiteral("CodeValuta"));
    TFormBase::AclFetchExecute();
    ComboBox_TTMS->setCurrentIndex(
        ComboBox_TTMS->findData(ADO_DefineValuta->asString(QStringLiteral("TTMS_Value"))));
}

void TForm_Acc_DefineValuta::AclClearExecute()
{
    vRecNo = 0;
    vCodeValuta.clear();
    TFormBase::AclClearExecute();
    ComboBox_TTMS->setCurrentIndex(-1);
}

QString TForm_Acc_DefineValuta::fNextCode()
{
    // No currency yet gives no largest code: the proposal is then zeros only.
    return fAccNextValutaCode().rightJustified(Session.AccLenKind[ValutaKind], u'0');
}

void TForm_Acc_DefineValuta::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_CodeFormal->Propose(fNextCode());
    pLockValuta();
}

void TForm_Acc_DefineValuta::AclEditExecute()
{
    Statusofoperation = QStringLiteral("ویرایش");
    TFormBase::AclEditExecute();
    if (fEditing()) pLockValuta();
}

void TForm_Acc_DefineValuta::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) return;
    Statusofoperation = QStringLiteral("حذف");
    TFormBase::AclDeleteExecute();
}

bool TForm_Acc_DefineValuta::fInUse()
{
    if (!fUsed()) return false;
    if (!fAccessDenied(QString(), 418)) pMsgNotAllowed(Statusofoperation);
    return true;
}

void TForm_Acc_DefineValuta::pChooseStandard(int codeValuta)
{
    AccStandardValuta standard;
    if (!fAccStandardValuta(codeValuta, &standard)) return;
    vCodeValuta = codeValuta;
    MyEdit_NameValuta->setText(standard.name);
    MyEdit_NameLatin->setText(standard.latinName);
    MyEdit_Country->setText(standard.country);
    MyEdit_Alpha->setText(standard.alpha);
}

void TForm_Acc_DefineValuta::AclSelectValutaExecute()
{
    if (!AclSelectValuta->isEnabled()) return;
    TForm_MultiList list(this);
    const SqlStatement standard = fAccStandardValutaSource();
    list.FormInit(standard.sql, QStringLiteral("لیست ارزها"), QStringLiteral("CodeValuta"),
                  QStringLiteral("کد"), QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QString(),
                  standard.values, false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pChooseStandard(list.ADO_MultiList->value(QStringLiteral("CodeValuta")).toInt());
}

bool TForm_Acc_DefineValuta::fErrorInsert()
{
    const QString code = MyEdit_CodeFormal->text().trimmed();
    const int length = fCodeLength();
    const QString word = QStringLiteral("کد تفصيل");
    if (code.isEmpty()) {
        pMsgEnter(word);
    } else if (length > 0 && code.size() != length) {
        pMsgDigitFormat(word + u' ' + QString::number(length));
    } else if (fAccValutaCodeHeld(code, vNew ? 0 : vRecNo, Session.PreventDuplicateFormalCode)) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_CodeFormal);
    return true;
}

void TForm_Acc_DefineValuta::pSave()
{
    if (vNew) vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
    QVariant codeValuta = vCodeValuta;
    if (codeValuta.isNull()) {
        const int largest = fAccLargestValutaNumber();
        // Never a standard currency's number, so every standard currency can still be picked (with
        // none defined yet, M + 26 would take the last standard number).
        codeValuta = largest <= LastStandardNumber
                         ? std::max(largest + LastStandardNumber, LastStandardNumber + 1)
                         : largest + 1;
    }
    // One default currency per company: the others lose the flag before this one takes it.
    if (CheckBox_DefaultValue->isChecked()) pAccClearOtherDefaultValuta(vRecNo);
    const QString type = ComboBox_TTMS->currentData().toString();
    const AccValuta valuta{.codeFormal = MyEdit_CodeFormal->text().trimmed(),
                           .codeValuta = codeValuta,
                           .name = MyEdit_NameValuta->text().trimmed(),
                           .latinName = MyEdit_NameLatin->text().trimmed(),
                           .country = MyEdit_Country->text().trimmed(),
                           .alpha = MyEdit_Alpha->text().trimmed(),
                           .active = CheckBox_Active->isChecked() ? 1 : 0,
                           .defaultValue = CheckBox_DefaultValue->isChecked() ? 1 : 0,
                           .decimals = CheckBox_ValutaDecimal->isChecked() ? 1 : 0,
                           .type = type.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(type)};
    if (vNew)
        pAccInsertValuta(vRecNo, valuta);
    else
        pAccUpdateValuta(vRecNo, valuta);
    vCodeValuta = codeValuta;
}

void TForm_Acc_DefineValuta::pDelete()
{
    pAccDeleteValuta(vRecNo);
}

void TForm_Acc_DefineValuta::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, 1, vCodeValuta.toString(), MyEdit_NameValuta->text().trimmed(), QString());
}

QVariantList TForm_Acc_DefineValuta::fSavedKey() const
{
    return {vRecNo};
}

QString fNoCurrencyReason()
{
    if (fAccHasValuta()) return {};
    return QStringLiteral("ارزی تعریف نشده است؛ ارز را در «تعريف ارز» تعریف کنید.");
}
