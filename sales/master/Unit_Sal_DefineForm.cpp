#include "master/Unit_Sal_DefineForm.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineFormData.h"
#include "master/Unit_Sal_DefineSupplier.h"
#include "master/Unit_Sal_SelectIcons.h"
#include "master/Unit_Sal_SetupForm.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString DefaultFormText = QStringLiteral("فرم انتخابی فرم پیش فرض می باشد.");
}

TForm_Sal_DefineForm::TForm_Sal_DefineForm(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineForm"));
    setWindowTitle(QStringLiteral("فرم فروش"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3073);
    pSetRight(Verb::Edit, 3074);
    pSetRight(Verb::Delete, 3075);

    pPutDefaultSaleForms();
    DataSet &list = DM_Sale().ADO_DefineForm;
    DM_Sale().CADO_DefineForm();

    MyEdit_FormCode = new TMyEdit(this);
    MyEdit_FormCode->SetEditMode(edDigit);
    MyEdit_FormName = new TMyEdit(this);
    MyEdit_FormName->setMaxLength(50);
    MyEdit_FormNameEN = new TMyEdit(this);
    MyEdit_FormNameEN->setMaxLength(50);
    MyEdit_FormNameEN->SetEnterLanguage(TLanguage::EN);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    Edit_IndexKind = new QLineEdit(this);
    Edit_IndexKind->setReadOnly(true);
    ComboBox_IndexSpecial = new QComboBox(this);
    ComboBox_IndexSpecial->addItems(
        {QStringLiteral("عادي"), QStringLiteral("فاکتور فروش"), QStringLiteral("فاکتور برگشتي")});
    MyEdit_PrintFile1 = new TMyEdit(this);
    MyEdit_PrintFile2 = new TMyEdit(this);
    MyEdit_PrintFile3 = new TMyEdit(this);
    for (TMyEdit *file : {MyEdit_PrintFile1, MyEdit_PrintFile2, MyEdit_PrintFile3})
        file->setMaxLength(100);

    MyDBGrid_DefineForm = fListGrid(&list,
                                    {{QStringLiteral("FormCode"), QStringLiteral("کد")},
                                     {QStringLiteral("FormName"), QStringLiteral("عنوان")},
                                     {QStringLiteral("Package"), QStringLiteral("عنوان سيستم")},
                                     {QStringLiteral("Image"), QStringLiteral("آيکن")},
                                     {QStringLiteral("Active"), QStringLiteral("وضعيت")}},
                                    this);
    AclSetupForm = fAddAction("AclSetupForm", QStringLiteral("تنظيمات"), [this] { AclSetupFormExecute(); });
    AclSetupForm->setVisible(!fAccessDenied(QString(), 3073));
    AclSelectIcons =
        fAddAction("AclSelectIcons", QStringLiteral("انتخاب آيکن"), [this] { AclSelectIconsExecute(); });
    AclSelectIcons->setVisible(!fAccessDenied(QString(), 3085));
    AclPrinting->setText(QStringLiteral("چاپ فرمها"));
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"),
                                 [this] { pPrint(2, QStringLiteral("Rep_Sal_DefineForm")); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"),
                               [this] { pPrint(3, QStringLiteral("Rep_Sal_DefineForm")); });
    AclPrintSettings = fAddAction("AclPrintSettings", QStringLiteral("چاپ تنظيمات"),
                                  [this] { pPrint(2, QStringLiteral("Rep_Sal_SetupForm")); });
    // The settings printout is printed, previewed or designed like the list's.
    auto *settingsMenu = new QMenu(this);
    for (const auto &[mode, text] :
         {std::pair{1, QStringLiteral("چاپ")}, std::pair{2, QStringLiteral("پيش نمايش")},
          std::pair{3, QStringLiteral("طراحي چاپ")}})
        settingsMenu->addAction(text, this,
                                [this, mode] { pPrint(mode, QStringLiteral("Rep_Sal_SetupForm")); });
    AclPrintSettings->setMenu(settingsMenu);
    AclPrintFile1 =
        fAddAction("AclPrintFile1", QStringLiteral("..."), [this] { pChoosePrintFile(MyEdit_PrintFile1); });
    AclPrintFile2 =
        fAddAction("AclPrintFile2", QStringLiteral("..."), [this] { pChoosePrintFile(MyEdit_PrintFile2); });
    AclPrintFile3 =
        fAddAction("AclPrintFile3", QStringLiteral("..."), [this] { pChoosePrintFile(MyEdit_PrintFile3); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclSetupForm, AclSelectIcons, AclPrinting, AclPrintPreview, AclPrintSetup,
                         AclPrintSettings, AclExit});
    auto *fields = new QFormLayout;
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_FormCode);
    code->addWidget(CheckBox_IsActive);
    code->addStretch();
    fields->addRow(QStringLiteral("کـــــــــــد :"), code);
    fields->addRow(QStringLiteral("عــنــــــوان :"), MyEdit_FormName);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_FormNameEN);
    auto *kind = new QHBoxLayout;
    kind->addWidget(Edit_IndexKind);
    kind->addWidget(new QLabel(QStringLiteral("نوع فرم :"), this));
    kind->addWidget(ComboBox_IndexSpecial, 1);
    fields->addRow(QStringLiteral("کد سيستمي :"), kind);
    auto *printBox = new QGroupBox(QStringLiteral("فايل چاپ "), this);
    auto *prints = new QFormLayout(printBox);
    const auto printRow = [&](const QString &caption, TMyEdit *edit, QAction *choose) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto *button = new QToolButton(this);
        button->setDefaultAction(choose);
        row->addWidget(button);
        prints->addRow(caption, row);
    };
    printRow(QStringLiteral("نوع تعدادي :"), MyEdit_PrintFile1, AclPrintFile1);
    printRow(QStringLiteral("نوع ريالي-کلي :"), MyEdit_PrintFile2, AclPrintFile2);
    printRow(QStringLiteral("نوع ريالي-ريز عوامل :"), MyEdit_PrintFile3, AclPrintFile3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(printBox);
    layout->addWidget(MyDBGrid_DefineForm, 1);

    vFields.bindText(MyEdit_FormCode, QStringLiteral("FormCode"));
    vFields.bindText(MyEdit_FormName, QStringLiteral("FormName"));
    vFields.bindText(MyEdit_FormNameEN, QStringLiteral("FormNameEN"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindList(ComboBox_IndexSpecial, QStringLiteral("IndexSpecial"), 1, 0);
    vFields.bindText(MyEdit_PrintFile1, QStringLiteral("PrintFile1"));
    vFields.bindText(MyEdit_PrintFile2, QStringLiteral("PrintFile2"));
    vFields.bindText(MyEdit_PrintFile3, QStringLiteral("PrintFile3"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_DefineForm});
    setDataSet(&list);
    for (QAction *choose : {AclPrintFile1, AclPrintFile2, AclPrintFile3})
        connect(AclOk, &QAction::changed, choose, [this, choose] { choose->setEnabled(AclOk->isEnabled()); });
    // The structure and the icon belong to the row shown, so they go with Edit: off while a row is written.
    connect(AclEdit, &QAction::changed, this, [this] {
        AclSetupForm->setEnabled(AclEdit->isEnabled());
        AclSelectIcons->setEnabled(AclEdit->isEnabled());
    });
    // No length limit on the code box: a limit would cut what is typed past it without a word (and a
    // default form's longer warehouse kind number is shown whole); the save refuses a code of another length.
    list.first();
    AclSearchExecute();
    resize(720, 600);
}

TForm_Sal_DefineForm::~TForm_Sal_DefineForm()
{
    setDataSet(nullptr);
}

void TForm_Sal_DefineForm::AclFetchExecute()
{
    DataSet &list = DM_Sale().ADO_DefineForm;
    vRecNo = list.value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
    Edit_IndexKind->setText(list.value(QStringLiteral("IndexKind")).toString());
}

void TForm_Sal_DefineForm::AclClearExecute()
{
    TFormBase::AclClearExecute();
    Edit_IndexKind->clear();
}

void TForm_Sal_DefineForm::AclEditExecute()
{
    DataSet &list = DM_Sale().ADO_DefineForm;
    if (list.isEmpty()) return;
    if (fDefaultForm(list.value(QStringLiteral("IndexKind")).toInt())) {
        if (!fVerbDenied(Verb::Edit)) pMsgError(DefaultFormText);
        return;
    }
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A form in use keeps its code, titles and role; its active box and print files stay open.
    const int use = fSalFormUse(vRecNo);
    pLockInUse(use != 0);
    if (use != 0) fSetFocus(CheckBox_IsActive);
}

void TForm_Sal_DefineForm::pLockInUse(bool locked)
{
    for (QLineEdit *edit :
         {static_cast<QLineEdit *>(MyEdit_FormCode), static_cast<QLineEdit *>(MyEdit_FormName),
          static_cast<QLineEdit *>(MyEdit_FormNameEN)})
        edit->setReadOnly(locked);
    ComboBox_IndexSpecial->setEnabled(!locked);
}

bool TForm_Sal_DefineForm::fErrorInsert()
{
    const QString code = MyEdit_FormCode->text().trimmed();
    const QString name = MyEdit_FormName->text().trimmed();
    const int other = vNew ? 0 : vRecNo;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        fSetFocus(MyEdit_FormCode);
    } else if (code.length() != SalSession.SalLenForm) {
        pMsgDigitFormat(QStringLiteral("کد ") + QString::number(SalSession.SalLenForm));
        fSetFocus(MyEdit_FormCode);
    } else if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_FormName);
    } else if (fSalFormCodeHeld(code, other)) {
        pMsgDuplicate(QStringLiteral("کد"));
        fSetFocus(MyEdit_FormCode);
    } else if (fSalFormNameHeld(name, other)) {
        pMsgDuplicate(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_FormName);
    } else {
        return false;
    }
    return true;
}

bool TForm_Sal_DefineForm::fInUse()
{
    if (fDefaultForm(DM_Sale().ADO_DefineForm.value(QStringLiteral("IndexKind")).toInt())) {
        pMsgError(DefaultFormText);
        return true;
    }
    const QString message = fSalFormUseMessage(vRecNo);
    if (message.isEmpty()) return false;
    pMsgError(message);
    return true;
}

void TForm_Sal_DefineForm::pSave()
{
    vSavedRecNo = fSalSaveForm({vNew ? 0 : vRecNo, MyEdit_FormCode->text().trimmed(),
                                MyEdit_FormName->text().trimmed(), MyEdit_FormNameEN->text().trimmed(),
                                CheckBox_IsActive->isChecked(), ComboBox_IndexSpecial->currentIndex() + 1,
                                MyEdit_PrintFile1->text(), MyEdit_PrintFile2->text(), MyEdit_PrintFile3->text(),
                                fEditVersion()});
}

void TForm_Sal_DefineForm::pDelete()
{
    pSalDeleteForm(vRecNo);
}

QVariantList TForm_Sal_DefineForm::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Sal_DefineForm::pReadList()
{
    DM_Sale().CADO_DefineForm();
}

void TForm_Sal_DefineForm::pPrint(int mode, const QString &templateName)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pReportQuery(mode, templateName, windowTitle(), DM_Sale().ADO_DefineForm);
}

void TForm_Sal_DefineForm::pChoosePrintFile(TMyEdit *edit)
{
    const QString file =
        fOpenFileDialog(this, QStringLiteral("فايل چاپ"),
                        FileFilter::fEntry(QStringLiteral("FastReport"), QStringLiteral("*.fr3")) +
                            QStringLiteral(";;") + FileFilter::fAllFiles(),
                        edit->text());
    if (!file.isEmpty()) edit->setText(file);
}

void TForm_Sal_DefineForm::AclSetupFormExecute()
{
    DataSet &list = DM_Sale().ADO_DefineForm;
    if (list.isEmpty()) return;
    const int kind = list.value(QStringLiteral("IndexKind")).toInt();
    if (kind < 3000 || kind > 3499) {
        // A warehouse kind's form has no sale structure: its settings are the warehouse documents' own.
        const QString row = fSalWarehouseKindName(kind);
        pMsgError(
            QStringLiteral("«%1» فرم پیش فرض یک نوع سند انبار است و ساختاری برای تنظیم در این پنجره"
                           " ندارد؛ تنظیمات آن در «انبار و حسابداري انبار» → «تنظيمات» → «تنظيمات"
                           " اسناد»، در ردیف «%2» انجام می شود.")
                .arg(list.asString(QStringLiteral("FormName")), row.isEmpty() ? QString::number(kind) : row));
        return;
    }
    // Reading the list again moves to its first row: the shown form is taken before.
    const int recNo = vRecNo;
    TForm_Sal_SetupForm setup(this);
    setup.pManagerForm(recNo);
    if (setup.exec() == QDialog::Accepted) {
        DM_Sale().CADO_DefineForm();
        list.locate({QStringLiteral("RecNo")}, {recNo});
        AclSearchExecute();
    }
}

void TForm_Sal_DefineForm::AclSelectIconsExecute()
{
    DataSet &list = DM_Sale().ADO_DefineForm;
    if (list.isEmpty() || vRecNo == 0) return;
    const int recNo = vRecNo;
    if (!fSalSelectIcon(this, SalIcons::FormTable, recNo, list.asString(QStringLiteral("FormName")))) return;
    DM_Sale().CADO_DefineForm();
    list.locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
}

void pRegisterSalSaleForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefineForm>("TForm_Sal_DefineForm");
    Registry::pRegisterFormClass<TForm_Sal_SetupForm>("TForm_Sal_SetupForm");
    Registry::pRegisterFormClass<TForm_Sal_DefineSupplier>("TForm_Sal_DefineSupplier");
}
