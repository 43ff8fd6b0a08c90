#include "documents/Unit_Ass_FurtherInfo.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentsData.h"
#include "forms/Unit_Messages.h"
#include "register/Unit_Ass_Controls.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

TForm_Ass_FurtherInfo::TForm_Ass_FurtherInfo(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_FurtherInfo"));
    setWindowTitle(QStringLiteral("اطلاعات تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    Edit_NoPlaque = fAssShown(this);
    Edit_NoSecPlaque = fAssShown(this);
    Edit_NameAsset = fAssShown(this);
    MyEdit_BarCode = new TMyEdit(this);
    MyEdit_BarCode->setMaxLength(80);
    Memo_Technical = new QPlainTextEdit(this);
    // The column holds 500 characters: more typed is cut, not refused at the save.
    connect(Memo_Technical, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo_Technical->toPlainText().size() > 500)
            Memo_Technical->setPlainText(Memo_Technical->toPlainText().left(500));
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شماره پلاک :"), Edit_NoPlaque);
    fields->addRow(QStringLiteral("پلاک فرعي :"), Edit_NoSecPlaque);
    fields->addRow(QStringLiteral("عنوان دارايي :"), Edit_NameAsset);
    fields->addRow(QStringLiteral("بارکد :"), MyEdit_BarCode);
    fields->addRow(QStringLiteral("مشخصات فني :"), Memo_Technical);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    addEditControls({MyEdit_BarCode, Memo_Technical});
    resize(520, 320);
}

TForm_Ass_FurtherInfo::~TForm_Ass_FurtherInfo()
{
    setDataSet(nullptr);
}

void TForm_Ass_FurtherInfo::pManagerForm(DataSet *list)
{
    vList = list;
    vSaved = false;
    setDataSet(list);
    AclSearchExecute();
}

void TForm_Ass_FurtherInfo::AclClearExecute()
{
    for (QLineEdit *e :
         {Edit_NoPlaque, Edit_NoSecPlaque, Edit_NameAsset, static_cast<QLineEdit *>(MyEdit_BarCode)})
        e->clear();
    Memo_Technical->clear();
}

void TForm_Ass_FurtherInfo::AclFetchExecute()
{
    AclClearExecute();
    if (!vList || !vList->isOpen() || vList->isEmpty()) return;
    Edit_NoPlaque->setText(vList->asString(QStringLiteral("NoPlaque")));
    Edit_NoSecPlaque->setText(vList->asString(QStringLiteral("NoSecPlaque")));
    Edit_NameAsset->setText(vList->asString(QStringLiteral("NameAsset")));
    MyEdit_BarCode->setText(vList->asString(QStringLiteral("BarCode")));
    Memo_Technical->setPlainText(vList->asString(QStringLiteral("Technical")));
}

bool TForm_Ass_FurtherInfo::fErrorInsert()
{
    return !vList || vList->isEmpty();
}

void TForm_Ass_FurtherInfo::pSave()
{
    vSavedAsset = vList->value(QStringLiteral("DRecNo")).toInt();
    pAssSaveFurtherInfo(vSavedAsset, MyEdit_BarCode->text(), Memo_Technical->toPlainText(), fEditVersion());
    vSaved = true;
}

QVariantList TForm_Ass_FurtherInfo::fSavedKey() const
{
    return {vSavedAsset};
}
