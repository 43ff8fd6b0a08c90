#include "items/Unit_Clr_DefineCellar.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_DefineCellarData.h"
#include "items/Unit_Clr_DefineCellarKindData.h"
#include "items/Unit_Clr_PermissionCellar.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>

namespace {
// A code box of digits. It takes no length limit: a limit drops what is typed past it without a word, and
// the save refuses a code of another length instead.
TMyEdit *fDigits(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}
} // namespace

int fAccLenCellar()
{
    return Session.AccLenKind[9];
}

QString fProposedCellarFormal()
{
    const QString largest = fClrLargestCellarFormal();
    // The first warehouse takes 1, as the chart's first account of a kind does: a code of zeros is no
    // account the vouchers would take for a number.
    return QString::number(largest.toLongLong() + 1).rightJustified(fAccLenCellar(), u'0');
}

QString fProposedCellarCode(const QString &codeKind)
{
    const int length = ClrSession.ClrLenCellar;
    if (codeKind.size() >= length) return codeKind;
    // The kind's code leads, followed by the next number its warehouses have not taken.
    const QString largest = fClrLargestCellarNumber(codeKind, length);
    const QString next =
        QString::number(largest.toLongLong() + 1).rightJustified(length - codeKind.size(), u'0');
    return next.size() + codeKind.size() == length ? codeKind + next : codeKind;
}

TForm_Clr_DefineCellar::TForm_Clr_DefineCellar(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineCellar", QStringLiteral("انبار"),
                      QStringLiteral("Tbl_Clr_DefineCellar"), 1023, 1024, 1025,
                      QStringLiteral("Rep_Clr_DefineCellar")},
                     parent)
{
    // Warehouses take their keys among the detail accounts'.
    vKeyTable = QStringLiteral("View_Acc_ListFormal");
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->addItem(QStringLiteral("همه انبارها"), QString());
    for (const KeyName &kind : fClrKindCodes())
        ComboBox_Filter->addItem(kind.name, kind.key.toString());
    MyEdit_CodeCellar = fDigits(this);
    MyEdit_NameCellar = new TMyEdit(this);
    MyEdit_NameCellar->setMaxLength(100);
    MyEdit_LatinName = new TMyEdit(this);
    MyEdit_LatinName->setMaxLength(100);
    MyEdit_LatinName->SetEnterLanguage(TLanguage::EN);
    MyEdit_CodeCellarage = new TMyEdit(this);
    MyEdit_CodeCellarage->setMaxLength(30);
    MyEdit_NameCellarage = new TMyEdit(this);
    MyEdit_NameCellarage->setReadOnly(true);
    connect(MyEdit_CodeCellarage, &QLineEdit::textChanged, this, [this](const QString &code) {
        MyEdit_NameCellarage->setText(code.trimmed().isEmpty() ? QString() : fClrKeeperName(code.trimmed()));
    });
    MyEdit_Tel = new TMyEdit(this);
    MyEdit_Tel->setMaxLength(50);
    MyEdit_Address = new TMyEdit(this);
    MyEdit_Address->setMaxLength(300);
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(500);
    MyEdit_CodeFormal = fDigits(this);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsAmani = new QCheckBox(QStringLiteral("امانی"), this);
    ListBox_Kinds = new QListWidget(this);
    ListBox_Kinds->setMaximumHeight(110);
    for (const IdName &kind : fClrKindsByName()) {
        auto *item = new QListWidgetItem(kind.name, ListBox_Kinds);
        item->setData(Qt::UserRole, kind.key);
        item->setCheckState(Qt::Unchecked);
    }

    auto *columns = new QHBoxLayout;
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("نوع انبار :"), ComboBox_Filter);
    right->addRow(QStringLiteral("کد انبار :"), MyEdit_CodeCellar);
    right->addRow(QStringLiteral("عنوان انبار :"), MyEdit_NameCellar);
    right->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_LatinName);
    QToolButton *keeperButton =
        fPickButton(AclSelectCellarage, "AclSelectCellarage", QStringLiteral("لیست اشخاص"),
                    [this] { AclSelectCellarageExecute(); });
    auto *keeper = new QHBoxLayout;
    keeper->addWidget(MyEdit_CodeCellarage, 1);
    keeper->addWidget(keeperButton);
    keeper->addWidget(MyEdit_NameCellarage, 2);
    right->addRow(QStringLiteral("مسئول انبار :"), keeper);
    right->addRow(QStringLiteral("کد تفضیلی :"), MyEdit_CodeFormal);
    left->addRow(QStringLiteral("تلفن :"), MyEdit_Tel);
    left->addRow(QStringLiteral("آدرس :"), MyEdit_Address);
    left->addRow(QStringLiteral("توضیحات :"), MyEdit_Des);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CheckBox_Active);
    flags->addWidget(CheckBox_IsAmani);
    left->addRow(QString(), flags);
    left->addRow(QStringLiteral("انواع موجودی :"), ListBox_Kinds);
    columns->addLayout(right);
    columns->addLayout(left);
    vFieldsLayout->addRow(columns);

    vFields.bindText(MyEdit_CodeCellar, QStringLiteral("CodeCellar"));
    vFields.bindText(MyEdit_NameCellar, QStringLiteral("NameCellar"));
    vFields.bindText(MyEdit_LatinName, QStringLiteral("LatinName"));
    vFields.bindText(MyEdit_CodeCellarage, QStringLiteral("CodeCellarage"));
    vFields.bindText(MyEdit_Tel, QStringLiteral("Tel"));
    vFields.bindText(MyEdit_Address, QStringLiteral("Address"));
    vFields.bindText(MyEdit_Des, QStringLiteral("Des"));
    vFields.bindText(MyEdit_CodeFormal, QStringLiteral("CodeFormal"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    vFields.bindSwitch(CheckBox_IsAmani, QStringLiteral("IsAmani"), false);
    addEditControls({ListBox_Kinds});

    AclPermission = fAddAction(
        "AclPermission", QStringLiteral("حقوق دسترسي"), [this] { AclPermissionExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي"), [this] { AclExportToExecute(); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] {
        if (fEditing() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
        pReportDesignQuery(vSpec.printTemplate, windowTitle(), *ADO_List);
    });
    vToolBar->addActions({AclPrintSetup, AclExportTo, AclPermission, AclExit});
    // Without the right the button is not offered at all.
    AclPermission->setVisible(!fAccessDenied(QString(), 1355));
    pAddExchangeActions(QStringLiteral("DefineCellar"));
    // Read a screen at a time, in code order (codes are unique in the company).
    ADO_List->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_List->setKeyFields({QStringLiteral("CodeCellar"), QStringLiteral("RecNo")});
    const SqlStatement rows = fClrCellarRows(QString());
    pOpenList(rows.sql, rows.values);
    pAddGrid({{QStringLiteral("CodeCellar"), QStringLiteral("کد")},
              {QStringLiteral("NameCellar"), QStringLiteral("عنوان")},
              {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضیلی")}});
    connect(ComboBox_Filter, &QComboBox::currentIndexChanged, this, [this] { pOpenKind(); });
    connect(AclEdit, &QAction::enabledChanged, AclPermission, &QAction::setEnabled);
    connect(AclOk, &QAction::enabledChanged, AclSelectCellarage, &QAction::setEnabled);
    connect(AclOk, &QAction::enabledChanged, AclExportTo,
            [this](bool editing) { AclExportTo->setEnabled(!editing); });
    AclSelectCellarage->setEnabled(AclOk->isEnabled());
    resize(900, 620);
}

void TForm_Clr_DefineCellar::pManageForm(const QString &codeKind)
{
    vCodeKind = codeKind;
    if (!codeKind.isEmpty()) {
        ComboBox_Filter->setCurrentIndex(qMax(0, ComboBox_Filter->findData(codeKind)));
        ComboBox_Filter->setEnabled(false);
    }
    pOpenKind();
}

void TForm_Clr_DefineCellar::pOpenKind()
{
    const QString kind = ComboBox_Filter->currentData().toString();
    const SqlStatement rows = fClrCellarRows(kind);
    ADO_List->setSql(rows.sql, rows.values);
    ADO_List->close();
    ADO_List->open();
    AclSearchExecute();
    if (!vCodeKind.isEmpty()) ComboBox_Filter->setEnabled(false);
}

void TForm_Clr_DefineCellar::pFillKinds(int recNo)
{
    const QList<int> held = fClrCellarKinds(recNo);
    for (int i = 0; i < ListBox_Kinds->count(); ++i) {
        QListWidgetItem *item = ListBox_Kinds->item(i);
        item->setCheckState(held.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

void TForm_Clr_DefineCellar::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    vRecNo = fRecNo();
    pFillKinds(vRecNo);
}

void TForm_Clr_DefineCellar::AclClearExecute()
{
    TForm_Clr_List::AclClearExecute();
    vRecNo = 0;
    pFillKinds(0);
}

void TForm_Clr_DefineCellar::AclNewExecute()
{
    const QString kind = ComboBox_Filter->currentData().toString();
    if (kind.isEmpty()) {
        // The chooser's first entry is the "all" filter: without another the company has no kind yet.
        pMsgError(
            ComboBox_Filter->count() > 1
                ? QStringLiteral("نوع انبار را مشخص کنید.")
                : QStringLiteral("نوع انباری تعریف نشده است؛ آن را در «انبار» > «انواع موجودي» تعریف کنید."));
        return;
    }
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    // A whole code proposed and selected: what is typed replaces it, and is never added to the kind's digits.
    MyEdit_CodeCellar->setText(fProposedCellarCode(kind));
    MyEdit_CodeFormal->setText(fProposedCellarFormal());
    for (int i = 0; i < ListBox_Kinds->count(); ++i)
        if (ListBox_Kinds->item(i)->text() == ComboBox_Filter->currentText())
            ListBox_Kinds->item(i)->setCheckState(Qt::Checked);
    fSetFocus(MyEdit_CodeCellar);
    MyEdit_CodeCellar->selectAll();
}

bool TForm_Clr_DefineCellar::fErrorChange(bool show)
{
    const ClrCellarUse use = fClrCellarUse(vRecNo, show);
    if (use == ClrCellarUse::None) return false;
    if (show) {
        switch (use) {
        case ClrCellarUse::Rights:
            pMsgError(QStringLiteral("برای انبار حقوق دسترسی مشخص شده است."));
            break;
        case ClrCellarUse::Documents:
            pMsgError(QStringLiteral("انبار انتخابی در عملیات انبار استفاده شده است."));
            break;
        case ClrCellarUse::Places:
            pMsgError(QStringLiteral("برای انبار انتخابی زیر شاخه معرفی شده است."));
            break;
        case ClrCellarUse::Items:
            pMsgError(QStringLiteral("در انبار انتخابی کالا وجود دارد."));
            break;
        case ClrCellarUse::None:
            break;
        }
    }
    return true;
}

void TForm_Clr_DefineCellar::AclEditExecute()
{
    const bool locked = !ADO_List->isEmpty() && fErrorChange(false);
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    MyEdit_CodeCellar->setReadOnly(locked);
    MyEdit_NameCellar->setReadOnly(locked);
    CheckBox_Active->setEnabled(!locked);
}

bool TForm_Clr_DefineCellar::fErrorInsert()
{
    const QString code = MyEdit_CodeCellar->text().trimmed();
    const QString name = MyEdit_NameCellar->text().trimmed();
    const QString keeper = MyEdit_CodeCellarage->text().trimmed();
    const QString formal = MyEdit_CodeFormal->text().trimmed();
    const int recNo = vNew ? 0 : vRecNo;
    QStringList kinds;
    for (int i = 0; i < ListBox_Kinds->count(); ++i)
        if (ListBox_Kinds->item(i)->checkState() == Qt::Checked)
            kinds << ListBox_Kinds->item(i)->data(Qt::UserRole).toString();
    const bool anyKind = !kinds.isEmpty();
    QWidget *focus = MyEdit_CodeCellar;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد انبار"));
    } else if (ClrSession.ClrLenCellar > 0 && code.size() != ClrSession.ClrLenCellar &&
               code != fClrCellarCode(recNo)) {
        // Told as the server tells it, the code left as typed.
        pMsgError(QStringLiteral("کد انبار باید %1 رقم باشد.").arg(ClrSession.ClrLenCellar));
    } else if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان انبار"));
        focus = MyEdit_NameCellar;
    } else if (!keeper.isEmpty() && !fClrKeeperExists(keeper)) {
        pMsgInvalid(QStringLiteral("نام مسئول انبار"));
        focus = MyEdit_CodeCellarage;
    } else if (fClrCellarCodeHeld(code, recNo)) {
        pMsgDuplicate(QStringLiteral("کد انبار"));
    } else if (fClrCellarNameHeld(name, recNo, kinds)) {
        pMsgDuplicate(QStringLiteral("نام انبار"));
        focus = MyEdit_NameCellar;
    } else if (!anyKind) {
        pMsgInvalid(QStringLiteral("نوع موجودی"));
        focus = ListBox_Kinds;
    } else if (formal.isEmpty()) {
        pMsgEnter(QStringLiteral("کد تفضیلی"));
        focus = MyEdit_CodeFormal;
    } else if (fAccLenCellar() > 0 && formal.size() != fAccLenCellar()) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(fAccLenCellar()));
        focus = MyEdit_CodeFormal;
    } else if (fClrCellarFormalHeld(formal, recNo, Session.PreventDuplicateFormalCode)) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
        focus = MyEdit_CodeFormal;
    } else {
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Clr_DefineCellar::pSave()
{
    const ClrCellar cellar{MyEdit_CodeCellar->text().trimmed(), MyEdit_NameCellar->text().trimmed(),
                           MyEdit_LatinName->text().trimmed(),  MyEdit_CodeCellarage->text().trimmed(),
                           MyEdit_Tel->text().trimmed(),        MyEdit_Address->text().trimmed(),
                           MyEdit_Des->text().trimmed(),        MyEdit_CodeFormal->text().trimmed(),
                           CheckBox_Active->isChecked(),        CheckBox_IsAmani->isChecked()};
    try {
        if (vNew) {
            vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
            pClrInsertCellar(vRecNo, cellar);
        } else {
            pClrUpdateCellar(vRecNo, cellar);
        }
    } catch (const SqlError &e) {
        // Another user saved the code or the detail code meanwhile: the company's unique index refused it.
        if (fIsUniqueViolation(e.text, "tbl_clr_definecellar_codeformal")) {
            pMsgDuplicate(QStringLiteral("کد تفضیلی"));
            fSetFocus(MyEdit_CodeFormal);
        } else if (fIsUniqueViolation(e.text, "tbl_clr_definecellar_code")) {
            pMsgDuplicate(QStringLiteral("کد انبار"));
            fSetFocus(MyEdit_CodeCellar);
        } else {
            throw;
        }
        throw ActionAborted();
    }
    // The kinds it holds, in the same transaction: links taken off, then links added.
    QList<int> ticked;
    for (int i = 0; i < ListBox_Kinds->count(); ++i)
        if (ListBox_Kinds->item(i)->checkState() == Qt::Checked)
            ticked << ListBox_Kinds->item(i)->data(Qt::UserRole).toInt();
    pClrSetCellarKinds(vRecNo, ticked);
}

void TForm_Clr_DefineCellar::pDelete()
{
    pClrDeleteCellar(vRecNo);
}

QVariantList TForm_Clr_DefineCellar::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Clr_DefineCellar::AclPermissionExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), 1355, vRecNo)) return;
    TForm_Clr_PermissionCellar rights(this);
    rights.pManageForm(ADO_List);
    fShowFormModal(rights);
    // The dialog may have moved to another warehouse.
    AclSearchExecute();
}

void TForm_Clr_DefineCellar::pConfCellarageList(TForm_MultiList &list) const
{
    list.pPopupForm(QStringLiteral("Acc_DefinePersona"));
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص"),
                  QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), fClrCellaragePersonsCondition(), false);
    list.ADO_MultiList->first();
}

void TForm_Clr_DefineCellar::AclSelectCellarageExecute()
{
    TForm_MultiList list(this);
    if (fPickRow(list, [&] { pConfCellarageList(list); }))
        fTakeCellarage(list.ADO_MultiList->asString(QStringLiteral("CodeFormal")));
}

bool TForm_Clr_DefineCellar::fTakeCellarage(const QString &code)
{
    if (!code.isEmpty() && !fClrKeeperExists(code)) return false;
    MyEdit_CodeCellarage->setText(code);
    return true;
}

void TForm_Clr_DefineCellar::pConfExport(TForm_Main_ExportTo &window)
{
    const QString title = QStringLiteral("لیست انبارها");
    ADO_List->fetchAll();
    window.AddFieldToLisBox(ADO_List, MyDBGrid_List, title, title);
}

void TForm_Clr_DefineCellar::AclExportToExecute()
{
    // The list the window shows anyway: the export asks for no right of its own.
    if (fEditing() || ADO_List->isEmpty()) return;
    TForm_Main_ExportTo window(this);
    pConfExport(window);
    fShowFormModal(window);
}
