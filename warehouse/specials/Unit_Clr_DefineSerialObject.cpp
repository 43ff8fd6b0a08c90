#include "specials/Unit_Clr_DefineSerialObject.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_DefineSerialObjectData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

TForm_Clr_DefineSerialObject::TForm_Clr_DefineSerialObject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_DefineSerialObject"));
    setWindowTitle(QStringLiteral("ثبت سریال کالا"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Serial = new DataSet(this);
    const SqlStatement serials = fClrRowSerials(1, 0);
    ADO_Serial->setSql(serials.sql, serials.values);
    MyDBGrid_Serial = fListGrid(ADO_Serial,
                                {{QStringLiteral("SerialFix"), QStringLiteral("ثابت سریال")},
                                 {QStringLiteral("SerialCounter"), QStringLiteral("شمارنده ")},
                                 {QStringLiteral("Serialcomplete"), QStringLiteral("سریال کامل")},
                                 {QStringLiteral("Selected"), QStringLiteral("انتخاب")}},
                                this);
    MyDBGrid_Serial->setObjectName(QStringLiteral("MyDBGrid_Serial"));
    MyDBGrid_Serial->Columns().Items(3)->SetUseCheckBox(true);
    MyDBGrid_Serial->SetShowFilterBar(false);
    connect(MyDBGrid_Serial, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (MyDBGrid_Serial->SelectedField().compare(QLatin1String("Selected"), Qt::CaseInsensitive) == 0 &&
            index.isValid())
            pToggleSelected();
    });
    MyDBGrid_Serial->installEventFilter(this);

    MyEdit_Letters = new TMyEdit(this);
    MyEdit_Letters->setObjectName(QStringLiteral("MyEdit_Letters"));
    MyEdit_Serial = new TMyEdit(this);
    MyEdit_Serial->setObjectName(QStringLiteral("MyEdit_Serial"));
    MyEdit_Serial->setMaxLength(100);
    MyEdit_Start = new TMyEdit(this);
    MyEdit_Start->setObjectName(QStringLiteral("MyEdit_Start"));
    MyEdit_Start->SetEditMode(edDigit);
    MyEdit_Start->setMaxLength(12);
    MyEdit_Count = new TMyEdit(this);
    MyEdit_Count->setObjectName(QStringLiteral("MyEdit_Count"));
    MyEdit_Count->SetEditMode(edDigit);
    MyEdit_Count->setMaxLength(6);
    CheckBox_Unused = new QCheckBox(QStringLiteral("استفاده از سریالهای استفاده نشده"), this);
    connect(MyEdit_Letters, &QLineEdit::editingFinished, this, [this] {
        if (MyEdit_Letters->text().isEmpty()) return;
        MyEdit_Serial->setText(fFixedPart(MyEdit_Letters->text()));
    });
    connect(MyEdit_Serial, &QLineEdit::textChanged, this, [this] { pSerialChanged(); });

    AclInsertGroupNumber = new QAction(QStringLiteral("ثبت"), this);
    AclInsertGroupNumber->setObjectName(QStringLiteral("AclInsertGroupNumber"));
    AclPost = new QAction(QStringLiteral("تایید"), this);
    AclPost->setObjectName(QStringLiteral("AclPost"));
    AclPost->setShortcut(Qt::Key_F2);
    Acldelete = new QAction(QStringLiteral("حذف"), this);
    Acldelete->setObjectName(QStringLiteral("Acldelete"));
    AclExit = new QAction(QStringLiteral("انصراف"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    AclExit->setShortcut(Qt::Key_Escape);
    for (QAction *action : {AclInsertGroupNumber, AclPost, Acldelete, AclExit}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(AclInsertGroupNumber, &QAction::triggered, this, [this] { AclInsertGroupNumberExecute(); });
    connect(AclPost, &QAction::triggered, this, [this] { AclPostExecute(); });
    connect(Acldelete, &QAction::triggered, this, [this] { AcldeleteExecute(); });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclPost, Acldelete, AclExit});
    const QList<QAction *> printing = fListPrintActions(
        this, [] { return QStringLiteral("Rep_SerialObject"); }, ADO_Serial);
    printing[1]->setText(QStringLiteral("پیش نمایش"));
    printing[2]->setText(QStringLiteral("طراحی "));
    toolBar->addActions(printing);
    auto *generate = new QToolBar(this);
    generate->addAction(AclInsertGroupNumber);
    Panel_Entry = new QWidget(this);
    auto *entry = new QFormLayout(Panel_Entry);
    Label_Letters = new QLabel(QStringLiteral("حــــروف ثـــابت"), Panel_Entry);
    entry->addRow(Label_Letters, MyEdit_Letters);
    entry->addRow(QStringLiteral("سریال"), MyEdit_Serial);
    GroupBox_Counter = new QGroupBox(QStringLiteral("شمارنده"), Panel_Entry);
    auto *counter = new QHBoxLayout(GroupBox_Counter);
    counter->addWidget(new QLabel(QStringLiteral("از:"), GroupBox_Counter));
    counter->addWidget(MyEdit_Start);
    counter->addWidget(new QLabel(QStringLiteral("تعداد :"), GroupBox_Counter));
    counter->addWidget(MyEdit_Count);
    counter->addWidget(CheckBox_Unused);
    entry->addRow(GroupBox_Counter);
    entry->addRow(generate);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Panel_Entry);
    layout->addWidget(MyDBGrid_Serial, 1);
    resize(620, 480);
}

void TForm_Clr_DefineSerialObject::pManagerForm(int TagSystem, int vAutoNumber, int RnObject, int IndexDoc,
                                                int TypeShow, int vValue, const QString &RNFormal,
                                                const QString &RNCostCenter, const QString &RNProject,
                                                const QString &RNCellar, const QString &DateDoc,
                                                const QString &NameObject, const QString &CodeObject)
{
    vTagSystem = TagSystem;
    vDrecno = vAutoNumber;
    vRnObject = RnObject;
    vIndexDoc = IndexDoc;
    vStatusForm = TypeShow;
    this->vValue = vValue;
    vRNFormal = RNFormal.toInt();
    vRNCostCenter = RNCostCenter.toInt();
    vRNProject = RNProject.toInt();
    vRNCellar = RNCellar.toInt();
    vDateDoc = DateDoc;
    vNameObject = NameObject;
    vCodeObject = CodeObject;
    vRecNoAdvert = 0;
    vIndexAdvert = 0;
    vAclPostOk = false;
    MyEdit_Letters->clear();
    MyEdit_Start->clear();
    MyEdit_Count->clear();
    CheckBox_Unused->setChecked(false);

    // The structure in force for the item on the document's date, with its letters and counter lengths.
    vStructure = vKind = vGroup = 0;
    vLettersLength = vCounterLength = -1;
    const ClrSerialStructure structure = fClrSerialStructure(vRnObject, vDateDoc);
    vStructure = structure.structure;
    vKind = structure.kind;
    vGroup = structure.group;
    vLettersLength = structure.lettersLength;
    vCounterLength = structure.counterLength;
    Label_Letters->setVisible(fLettersShown());
    MyEdit_Letters->setVisible(fLettersShown());
    MyEdit_Letters->setMaxLength(qMax(1, vLettersLength));
    GroupBox_Counter->setVisible(fCounterShown());

    // The proposal: the serial box takes the fixed part, the start the next counter.
    const QSignalBlocker blocker(MyEdit_Serial);
    MyEdit_Serial->clear();
    if (vStructure == 0 || fLettersShown()) return;
    const QString fixed = fFixedPart(QString());
    MyEdit_Serial->setText(fixed);
    if (!fCounterShown()) return;
    qlonglong start = 0;
    if (vKind == 2) {
        start = fClrNextItemCounter(vRnObject) - 1;
        if (start == 0) {
            start = fClrNextGroupCounter(vGroup, true);
        } else {
            MyEdit_Serial->setText(fixed +
                                   QString::number(start).rightJustified(qMax(0, vCounterLength), u'0'));
        }
    } else if (fixed.isEmpty()) {
        start = fClrNextGroupCounter(vGroup, false);
    } else {
        start = fClrNextItemFixCounter(vRnObject, fixed);
    }
    MyEdit_Start->setText(QString::number(start));
    if (start == 0) {
        MyEdit_Serial->clear();
        MyEdit_Count->setText(QString::number(vValue));
    }
}

QString TForm_Clr_DefineSerialObject::fFixedPart(const QString &letters) const
{
    return fClrSerialFixedPart(vDateDoc, vIndexDoc, vRNCostCenter, vRNProject, vRnObject, vRNFormal, letters);
}

void TForm_Clr_DefineSerialObject::pSerialChanged()
{
    if (!fCounterShown() || vKind == 1) return;
    MyEdit_Start->setText(QString::number(fClrNextFixCounter(MyEdit_Serial->text().trimmed())));
}

bool TForm_Clr_DefineSerialObject::fLettersShown() const
{
    return vStatusForm != 2 && vLettersLength >= 0;
}

bool TForm_Clr_DefineSerialObject::fCounterShown() const
{
    return vStatusForm != 2 && vCounterLength >= 0;
}

bool TForm_Clr_DefineSerialObject::fSelectionMode() const
{
    return vIndexDoc >= 1081 && vIndexDoc <= 1160;
}

void TForm_Clr_DefineSerialObject::showEvent(QShowEvent *event)
{
    const QString item = vNameObject + QStringLiteral(" (") + vCodeObject + QStringLiteral(") ");
    setWindowTitle((fSelectionMode() ? QStringLiteral("انتخاب سریــــــال کــــــالا     ")
                                     : QStringLiteral("  ثبت سریال کالا :   ")) +
                   item);
    // The row's serials of an item it no longer has go.
    pClrDropOtherItemSerials(vTagSystem, vDrecno, vRnObject);
    AclSearchExecute();
    const bool entry =
        vStatusForm != 2 && vRecNoAdvert <= 0 && vTagSystem != 2 && vIndexDoc >= 1000 && vIndexDoc <= 1080;
    Panel_Entry->setEnabled(entry && vStructure != 0);
    Panel_Entry->setVisible(!fSelectionMode() && vStatusForm != 2);
    MyDBGrid_Serial->setColumnHidden(3, vStatusForm == 2);
    AclPost->setEnabled(vStatusForm != 2);
    QDialog::showEvent(event);
    if (Panel_Entry->isEnabled() && Panel_Entry->isVisible())
        (fLettersShown() ? MyEdit_Letters : MyEdit_Serial)->setFocus();
}

void TForm_Clr_DefineSerialObject::AclSearchExecute()
{
    if (vTagSystem == 1) {
        try {
            pClrFetchRowSerials(vDrecno, vRnObject, vRNCellar, vIndexDoc, vRecNoAdvert, vStatusForm);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    }
    pOpenList();
}

void TForm_Clr_DefineSerialObject::pOpenList()
{
    const int row = ADO_Serial->recNo();
    ADO_Serial->close();
    const SqlStatement serials = fClrRowSerials(vTagSystem, vDrecno);
    ADO_Serial->setSql(serials.sql, serials.values);
    ADO_Serial->open();
    if (row > 1 && row <= ADO_Serial->recordCount()) ADO_Serial->setRecNo(row);
    Acldelete->setVisible(!fSelectionMode() && !ADO_Serial->isEmpty() && vStatusForm != 2);
}

int TForm_Clr_DefineSerialObject::fSerialCount() const
{
    return ADO_Serial->recordCount();
}

void TForm_Clr_DefineSerialObject::AclInsertGroupNumberExecute()
{
    if (!Panel_Entry->isEnabled() || vStructure == 0) return;
    const QString fixed = fFixedPart(fLettersShown() ? MyEdit_Letters->text() : QString());
    QList<qlonglong> counters;
    if (fCounterShown()) {
        // The input is checked before the row's earlier serials give way to the new range.
        if (MyEdit_Start->text().trimmed().isEmpty() || MyEdit_Count->text().trimmed().isEmpty()) {
            pMsgError(QStringLiteral("اطلاعات ورودی کامل نیست"));
            return;
        }
        const qlonglong start = MyEdit_Start->text().toLongLong();
        const qlonglong count = MyEdit_Count->text().toLongLong();
        if (count < 1) {
            pMsgError(QStringLiteral("محدوده وارد شده صحیح نمی باشد"));
            return;
        }
        if (CheckBox_Unused->isChecked()) counters = fClrUnusedCounters(start, vRnObject, fixed, count);
        for (qlonglong n = start; counters.size() < count; ++n)
            counters << n;
        pClrDropRowSerials(vTagSystem, vDrecno);
    } else {
        counters << 0;
    }
    try {
        pClrAddRowSerials(vTagSystem, vStructure, vRnObject, vDrecno, fixed, counters);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pOpenList();
    if (fLettersShown()) MyEdit_Letters->clear();
}

void TForm_Clr_DefineSerialObject::AclPostExecute()
{
    if (!AclPost->isEnabled()) return;
    // The complete serial's length is the structure's.
    if (fClrSerialsOffStructure(vTagSystem, vDrecno)) {
        pMsgError(QStringLiteral("ساختار سریال رعایت نشده است."));
        return;
    }
    pClrDropUntickedSerials(vTagSystem, vDrecno, vRnObject);
    pOpenList();
    vAclPostOk = true;
    accept();
}

void TForm_Clr_DefineSerialObject::AcldeleteExecute()
{
    // With a counter a new range replaces the row's serials instead.
    if (fCounterShown() || ADO_Serial->isEmpty() || !Acldelete->isVisible()) return;
    pClrDropSerial(ADO_Serial->value(QStringLiteral("AutoNumber")));
    pOpenList();
}

void TForm_Clr_DefineSerialObject::pToggleSelected()
{
    if (vStatusForm == 2 || ADO_Serial->isEmpty()) return;
    pClrToggleSerial(ADO_Serial->value(QStringLiteral("AutoNumber")));
    pOpenList();
}

bool TForm_Clr_DefineSerialObject::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Serial && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        pToggleSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
