#include "chart/Unit_Acc_DefineEmployee.h"

#include "chart/Unit_Acc_DefineCompanyData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>

namespace {
constexpr int OtherJob = 12; // "ساير": the job title is typed
}

TForm_Acc_DefineEmployee::TForm_Acc_DefineEmployee(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineEmployee"));
    setWindowTitle(QStringLiteral("معرفي کارمند"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vKeyTable = QStringLiteral("Tbl_Acc_DefineEmployee");

    ADO_DefineEmployee = new DataSet(this);
    auto edit = [this](TMyEdit *&box, const char *name, const char *column, int length) {
        box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(length);
        vFields.bindText(box, QLatin1String(column));
    };
    edit(MyEdit_NameEmployee, "MyEdit_NameEmployee", "NameEmployee", 20);
    edit(MyEdit_FamilyEmployee, "MyEdit_FamilyEmployee", "FamilyEmployee", 30);
    edit(MyEdit_NationalCode, "MyEdit_NationalCode", "NationalCode", 50);
    edit(MyEdit_Job, "MyEdit_Job", "Job", 50);
    edit(MyEdit_Tel, "MyEdit_Tel", "Tel", 50);
    edit(MyEdit_Mobile, "MyEdit_Mobile", "Mobile", 50);
    edit(MyEdit_Email, "MyEdit_Email", "Email", 50);
    edit(MyEdit_PassportCode, "MyEdit_PassportCode", "PassportCode", 50);
    MyEdit_Email->setLayoutDirection(Qt::LeftToRight);
    ComboBox_Job = new QComboBox(this);
    ComboBox_Job->setObjectName(QStringLiteral("ComboBox_Job"));
    ComboBox_Job->addItems({QStringLiteral("رئيس هيئت مدير"), QStringLiteral("نايب رئيس هيئت مديره"),
                            QStringLiteral("عضو هيئت مديره"), QStringLiteral("مدير عامل"),
                            QStringLiteral("سهامدار"), QStringLiteral("کارشناس"), QStringLiteral("کارمند"),
                            QStringLiteral("مهماندار"), QStringLiteral("راننده"), QStringLiteral("نگهبان"),
                            QStringLiteral("رئيس دفتر"), QStringLiteral("منشي"), QStringLiteral("ساير"),
                            QStringLiteral("نماينده")});
    vFields.bindList(ComboBox_Job, QStringLiteral("IndexJob"), 0, 0);
    connect(ComboBox_Job, &QComboBox::activated, this, [this] { pJobChanged(); });
    Image_Passport = new QLabel(this);
    Image_Passport->setObjectName(QStringLiteral("Image_Passport"));
    Image_Passport->setFixedSize(120, 150);
    Image_Passport->setScaledContents(true);
    Image_Passport->setFrameShape(QFrame::Box);

    AclSelectPicture = fAddAction("AclSelectPicture", QStringLiteral("انتخاب"), [this] {
        const QString path = fOpenFileDialog(this, windowTitle(), QStringLiteral("|*.jpg;*.jpeg"));
        if (!path.isEmpty()) fChoosePicture(path);
    });

    MyDBGrid_List = fListGrid(ADO_DefineEmployee,
                              {{QStringLiteral("FullName"), QStringLiteral("نام و نام خانوادگي")},
                               {QStringLiteral("Job"), QStringLiteral("سمت")},
                               {QStringLiteral("NationalCode"), QStringLiteral("کد ملي")},
                               {QStringLiteral("Tel"), QStringLiteral("تلفن ثابت")},
                               {QStringLiteral("Mobile"), QStringLiteral("تلفن همراه")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام :"), MyEdit_NameEmployee);
    fields->addRow(QStringLiteral("نام خانوادگی :"), MyEdit_FamilyEmployee);
    fields->addRow(QStringLiteral("کد ملی :"), MyEdit_NationalCode);
    fields->addRow(QStringLiteral("سمت :"), ComboBox_Job);
    fields->addRow(QString(), MyEdit_Job);
    fields->addRow(QStringLiteral("تلفن ثابت :"), MyEdit_Tel);
    fields->addRow(QStringLiteral("تلفن همراه :"), MyEdit_Mobile);
    fields->addRow(QStringLiteral("ایمیل :"), MyEdit_Email);
    fields->addRow(QStringLiteral("کد گذرنامه :"), MyEdit_PassportCode);
    auto *picture = new QVBoxLayout;
    picture->addWidget(Image_Passport);
    auto *choose = new QToolBar(this);
    choose->addAction(AclSelectPicture);
    picture->addWidget(choose);
    picture->addStretch();
    auto *pane = new QHBoxLayout;
    pane->addLayout(fields, 1);
    pane->addLayout(picture);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Acc_DefineEmployee"); }, ADO_DefineEmployee, AclPrinting));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pane);
    layout->addWidget(MyDBGrid_List);
    layout->addWidget(toolBar);

    pSetRight(Verb::New, 416, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 417, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 418, QStringLiteral("حذف"));
    addEditControls({MyEdit_NameEmployee, MyEdit_FamilyEmployee, MyEdit_NationalCode, ComboBox_Job,
                     MyEdit_Job, MyEdit_Tel, MyEdit_Mobile, MyEdit_Email});
    addBrowseControls({MyDBGrid_List});
    pReadList();
    setDataSet(ADO_DefineEmployee);
    resize(760, 560);
}

void TForm_Acc_DefineEmployee::pManagerForm(int vParamRecNo, const QString &vCaption)
{
    vRefRecNo = vParamRecNo;
    setWindowTitle(QStringLiteral("معرفی کارمندان : ") + vCaption);
    pReadList();
    ADO_DefineEmployee->last();
    AclSearchExecute();
}

void TForm_Acc_DefineEmployee::pUseTables(const QString &table, const QString &view)
{
    vTable = table;
    vView = view;
    vKeyTable = table;
}

void TForm_Acc_DefineEmployee::pReadList()
{
    // The picture is read for the row shown only, never with the list.
    ADO_DefineEmployee->close();
    const SqlStatement rows = fAccEmployeeRows(vView, vRefRecNo);
    ADO_DefineEmployee->setSql(rows.sql, rows.values);
    ADO_DefineEmployee->open();
}

void TForm_Acc_DefineEmployee::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_DefineEmployee->value(QStringLiteral("RecNo")).toInt();
    vPicture = fAccEmployeePicture(vTable, vRecNo);
    vPictureChosen = false;
    pShowPicture();
    MyEdit_Job->setReadOnly(!fEditing() || ComboBox_Job->currentIndex() != OtherJob);
}

void TForm_Acc_DefineEmployee::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    MyEdit_PassportCode->clear();
    ComboBox_Job->setCurrentIndex(0);
    MyEdit_Job->setText(ComboBox_Job->currentText());
    vPicture.clear();
    vPictureChosen = false;
    pShowPicture();
}

void TForm_Acc_DefineEmployee::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (fEditing()) MyEdit_Job->setReadOnly(ComboBox_Job->currentIndex() != OtherJob);
}

void TForm_Acc_DefineEmployee::AclEditExecute()
{
    if (ADO_DefineEmployee->isEmpty()) return;
    TFormBase::AclEditExecute();
    if (fEditing()) MyEdit_Job->setReadOnly(ComboBox_Job->currentIndex() != OtherJob);
}

void TForm_Acc_DefineEmployee::pJobChanged()
{
    const bool other = ComboBox_Job->currentIndex() == OtherJob;
    MyEdit_Job->setText(other ? QString() : ComboBox_Job->currentText());
    MyEdit_Job->setReadOnly(!other);
}

void TForm_Acc_DefineEmployee::pShowPicture()
{
    if (vPicture.isEmpty())
        Image_Passport->clear();
    else
        Image_Passport->setPixmap(QPixmap::fromImage(QImage::fromData(vPicture, "JPEG")));
}

bool TForm_Acc_DefineEmployee::fChoosePicture(const QString &path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (bytes.isEmpty() || QImage::fromData(bytes, "JPEG").isNull()) {
        pMsgError(QStringLiteral("فایل انتخاب شده تصویر معتبری نیست"));
        return false;
    }
    vPicture = bytes;
    vPictureChosen = true;
    pShowPicture();
    return true;
}

bool TForm_Acc_DefineEmployee::fErrorInsert()
{
    for (TMyEdit *box : {MyEdit_NameEmployee, MyEdit_FamilyEmployee, MyEdit_Job})
        box->setText(box->text().trimmed());
    auto refuse = [](QWidget *control) {
        fSetFocus(control);
        return true;
    };
    if (MyEdit_NameEmployee->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام"));
        return refuse(MyEdit_NameEmployee);
    }
    if (MyEdit_FamilyEmployee->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام خانوادگی"));
        return refuse(MyEdit_FamilyEmployee);
    }
    if (MyEdit_Job->text().isEmpty()) {
        pMsgEnter(QStringLiteral("سمت"));
        return refuse(MyEdit_Job);
    }
    if (fAccEmployeeNameHeld(vView, vRefRecNo, vNew ? 0 : vRecNo,
                             MyEdit_NameEmployee->text() + MyEdit_FamilyEmployee->text())) {
        pMsgDuplicate(QStringLiteral("نام کارمند"));
        return refuse(MyEdit_NameEmployee);
    }
    return false;
}

void TForm_Acc_DefineEmployee::pSave()
{
    const QStringList columns{QStringLiteral("NameEmployee"), QStringLiteral("FamilyEmployee"),
                              QStringLiteral("NationalCode"), QStringLiteral("IndexJob"),
                              QStringLiteral("Job"),          QStringLiteral("Tel"),
                              QStringLiteral("Mobile"),       QStringLiteral("Email"),
                              QStringLiteral("PassportCode")};
    const QVariantList values{MyEdit_NameEmployee->text(),
                              MyEdit_FamilyEmployee->text(),
                              MyEdit_NationalCode->text().trimmed(),
                              qMax(0, ComboBox_Job->currentIndex()),
                              MyEdit_Job->text(),
                              MyEdit_Tel->text().trimmed(),
                              MyEdit_Mobile->text().trimmed(),
                              MyEdit_Email->text().trimmed(),
                              MyEdit_PassportCode->text().trimmed()};
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), vTable);
        pAccInsertEmployee(vTable, vRecNo, vRefRecNo, columns, values);
    } else {
        pAccUpdateEmployee(vTable, vRecNo, columns, values);
    }
    // A picture not chosen again keeps the stored one.
    if (vPictureChosen) pAccSetEmployeePicture(vTable, vRecNo, vPicture);
}

void TForm_Acc_DefineEmployee::pDelete()
{
    pAccDeleteEmployee(vTable, vRecNo);
}

QVariantList TForm_Acc_DefineEmployee::fSavedKey() const
{
    return {vRecNo};
}

bool fEmployeeSearchDialog(QWidget *parent, QList<QPair<QString, QString>> &filter)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("جستجوي پيشرفته"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto *form = new QFormLayout(&dialog);
    QList<QPair<QString, TMyEdit *>> boxes;
    for (const auto &[column, caption] : fAccEmployeeSearchFields()) {
        auto *edit = new TMyEdit(&dialog);
        for (const auto &[chosen, text] : std::as_const(filter))
            if (chosen == QLatin1String(column)) edit->setText(text);
        form->addRow(QString::fromUtf8(caption), edit);
        boxes << qMakePair(QString::fromLatin1(column), edit);
    }
    form->addRow(fConfirmButtons(dialog));
    if (fShowFormModal(dialog) != QDialog::Accepted) return false;
    filter.clear();
    for (const auto &[column, edit] : std::as_const(boxes))
        if (!edit->text().trimmed().isEmpty()) filter << qMakePair(column, edit->text().trimmed());
    return true;
}
