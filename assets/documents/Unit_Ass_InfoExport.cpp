#include "documents/Unit_Ass_InfoExport.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "documents/Unit_Ass_DocumentsData.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {
// The two long fields hold 500 characters: more typed is cut, not refused at the save.
QPlainTextEdit *fMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        if (memo->toPlainText().size() > 500) memo->setPlainText(memo->toPlainText().left(500));
    });
    memo->setMaximumHeight(70);
    return memo;
}
} // namespace

TForm_Ass_InfoExport::TForm_Ass_InfoExport(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_InfoExport"));
    setWindowTitle(QStringLiteral("اطلاعات تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    CADO_Info = new DataSet(this);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Email = new TMyEdit(this);
    MyEdit_Email->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Tel = new TMyEdit(this);
    MyEdit_Mobile = new TMyEdit(this);
    for (TMyEdit *e : {MyEdit_Name, MyEdit_Email, MyEdit_Tel, MyEdit_Mobile})
        e->setMaxLength(50);
    Memo_Des = fMemo(this);
    Memo_Address = fMemo(this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclExit});
    for (QAction *a : {AclNew, AclDelete, AclFirst, AclBack, AclNext, AclLast})
        a->setVisible(false);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام و نام خانوادگي :"), MyEdit_Name);
    fields->addRow(QStringLiteral("پست الکترونيک :"), MyEdit_Email);
    fields->addRow(QStringLiteral("تلفن :"), MyEdit_Tel);
    fields->addRow(QStringLiteral("همراه :"), MyEdit_Mobile);
    fields->addRow(QStringLiteral("توضيحات :"), Memo_Des);
    fields->addRow(QStringLiteral("آدرس :"), Memo_Address);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    addEditControls({MyEdit_Name, MyEdit_Email, MyEdit_Tel, MyEdit_Mobile, Memo_Des, Memo_Address});
    setDataSet(CADO_Info);
    resize(480, 380);
}

TForm_Ass_InfoExport::~TForm_Ass_InfoExport()
{
    setDataSet(nullptr);
}

void TForm_Ass_InfoExport::pManagerForm(int recNo)
{
    vRecNo = recNo;
    pOpenAssExportInfo(*CADO_Info, recNo);
    AclSearchExecute();
}

void TForm_Ass_InfoExport::AclClearExecute()
{
    for (TMyEdit *e : {MyEdit_Name, MyEdit_Email, MyEdit_Tel, MyEdit_Mobile})
        e->clear();
    Memo_Des->clear();
    Memo_Address->clear();
}

void TForm_Ass_InfoExport::AclFetchExecute()
{
    AclClearExecute();
    const DataSet &d = *CADO_Info;
    MyEdit_Name->setText(d.asString(QStringLiteral("Name")));
    MyEdit_Email->setText(d.asString(QStringLiteral("Email")));
    MyEdit_Tel->setText(d.asString(QStringLiteral("Tel")));
    MyEdit_Mobile->setText(d.asString(QStringLiteral("Mobile")));
    Memo_Des->setPlainText(d.asString(QStringLiteral("Des")));
    Memo_Address->setPlainText(d.asString(QStringLiteral("Address")));
}

void TForm_Ass_InfoExport::pSave()
{
    pAssSaveExportInfo(vRecNo,
                       {{QStringLiteral("Name"), MyEdit_Name->text()},
                        {QStringLiteral("Email"), MyEdit_Email->text()},
                        {QStringLiteral("Tel"), MyEdit_Tel->text()},
                        {QStringLiteral("Mobile"), MyEdit_Mobile->text()},
                        {QStringLiteral("Des"), Memo_Des->toPlainText()},
                        {QStringLiteral("Address"), Memo_Address->toPlainText()}},
                       fEditVersion());
}
