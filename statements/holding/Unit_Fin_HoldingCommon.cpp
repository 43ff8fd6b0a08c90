#include "holding/Unit_Fin_HoldingCommon.h"

#include "forms/Unit_ListPrint.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

QStringList fFinMonthNames()
{
    return {QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
            QStringLiteral("تير"),     QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
            QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
            QStringLiteral("دي"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
}

QString fFinNoSpaces(const QString &text)
{
    QString out = text;
    out.remove(u' ');
    return out;
}

void pFinFillCompanies(QComboBox *box, bool seenOnly)
{
    const int kept = fFinChosenKey(box);
    const IdNames companies = fFinCompanies(seenOnly);
    box->clear();
    for (const IdName &c : companies)
        box->addItem(c.name, c.key);
    const int at = box->findData(kept);
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

int fFinChosenKey(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

TForm_Fin_Record::TForm_Fin_Record(const char *objectName, const QString &caption, const QString &table,
                                   int rightNew, int rightEdit, int rightDelete, QWidget *parent)
    : TForm_Clr_List({objectName, caption, table, rightNew, rightEdit, rightDelete, {}, false}, parent)
{
    vKeySchema = table.section(u'.', 0, 0);
    vKeyTable = table.section(u'.', -1);
    vToolBar->addAction(AclExit);
}

bool TForm_Fin_Record::fDuplicateName(QLineEdit *edit, const QString &column, const QString &word,
                                      const QString &condition, const QVariantList &values)
{
    if (!fFinNameTaken(vSpec.table, column, fFinNoSpaces(edit->text()), vNew ? 0 : fRecNo(), condition,
                       values))
        return false;
    pMsgDuplicate(word);
    fSetFocus(edit);
    return true;
}

bool TForm_Fin_Record::fMissing(QLineEdit *edit, const QString &word)
{
    if (!edit->text().trimmed().isEmpty()) return false;
    pMsgEnter(word);
    fSetFocus(edit);
    return true;
}

void TForm_Fin_Record::pFinOpenList(const SqlStatement &list)
{
    ADO_List->close();
    pOpenList(list.sql, list.values);
}

void TForm_Fin_Record::pAddListPrint(const QString &templateName, const DataSet *rows, const DataSet *lines)
{
    vPrintActions = fListPrintActions(
        this,
        [this, templateName] {
            pReadPrintRows();
            return templateName;
        },
        rows, nullptr, lines);
    vToolBar->insertActions(AclExit, vPrintActions);
}

void TForm_Fin_Record::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    if (!vPrintActions.isEmpty()) vPrintActions.first()->setEnabled(!fEditing());
}

void TForm_Fin_Record::AclNewExecute()
{
    vLockBox = false;
    TForm_Clr_List::AclNewExecute();
}

void TForm_Fin_Record::AclEditExecute()
{
    if (ADO_List->isEmpty() || fVerbDenied(Verb::Edit)) return;
    vLockBox = fUsed();
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    for (QWidget *field : vKeptFields) {
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->setReadOnly(vLockBox);
        else
            field->setEnabled(!vLockBox);
    }
}

TForm_Fin_TwoList::TForm_Fin_TwoList(const char *objectName, QWidget *parent) : TFormBase(parent)
{
    setObjectName(QLatin1String(objectName));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_Left = new DataSet(this);
    ADO_Right = new DataSet(this);
    resize(820, 520);
}

void TForm_Fin_TwoList::pBuild(const QString &leftTitle, const QString &leftColumn,
                               const QString &leftCaption, const QList<QPair<QString, QString>> &rightColumns,
                               bool withRemoveAll)
{
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->addAction(AclExit);
    layout->addWidget(bar);
    vTopLayout = new QHBoxLayout;
    layout->addLayout(vTopLayout);
    auto *lists = new QHBoxLayout;
    layout->addLayout(lists, 1);
    auto *left = new QVBoxLayout;
    Label_Left = new QLabel(leftTitle, this);
    Grid_Left = fListGrid(ADO_Left, {{leftColumn, leftCaption}}, this);
    Grid_Left->setObjectName(QStringLiteral("Grid_Left"));
    left->addWidget(Label_Left);
    left->addWidget(Grid_Left);
    auto *buttons = new QVBoxLayout;
    Button_Add = new QPushButton(this);
    Button_AddAll = new QPushButton(this);
    Button_Remove = new QPushButton(this);
    buttons->addStretch();
    buttons->addWidget(Button_Add);
    buttons->addWidget(Button_AddAll);
    buttons->addWidget(Button_Remove);
    if (withRemoveAll) {
        Button_RemoveAll = new QPushButton(this);
        buttons->addWidget(Button_RemoveAll);
        connect(Button_RemoveAll, &QPushButton::clicked, this, &TForm_Fin_TwoList::pRemoveAll);
    }
    buttons->addStretch();
    auto *right = new QVBoxLayout;
    Label_Right = new QLabel(this);
    Grid_Right = fListGrid(ADO_Right, rightColumns, this);
    Grid_Right->setObjectName(QStringLiteral("Grid_Right"));
    right->addWidget(Label_Right);
    right->addWidget(Grid_Right);
    lists->addLayout(left, 1);
    lists->addLayout(buttons);
    lists->addLayout(right, 1);
    connect(Button_Add, &QPushButton::clicked, this, &TForm_Fin_TwoList::pAdd);
    connect(Button_AddAll, &QPushButton::clicked, this, &TForm_Fin_TwoList::pAddAll);
    connect(Button_Remove, &QPushButton::clicked, this, &TForm_Fin_TwoList::pRemove);
}

void TForm_Fin_TwoList::pShowPending()
{
    if (MessageStr.isEmpty()) return;
    const QString text = MessageStr.mid(1);
    MessageStr.clear();
    pMsgError(text);
}

void TForm_Fin_TwoList::pEnableButtons()
{
    const bool any = ADO_Left->isOpen() && !ADO_Left->isEmpty();
    for (QPushButton *b : {Button_Add, Button_AddAll, Button_Remove, Button_RemoveAll})
        if (b) b->setEnabled(any);
}

void TForm_Fin_TwoList::pAdd()
{
    if (ADO_Left->isEmpty()) return;
    try {
        fAddStep(true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadRight();
    pShowPending();
    if (ADO_Left->recNo() < ADO_Left->recordCount()) ADO_Left->next();
}

void TForm_Fin_TwoList::pAddAll()
{
    if (ADO_Left->isEmpty() || !fAddAllRight()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (int row = 1; row <= ADO_Left->recordCount(); ++row) {
            ADO_Left->setRecNo(row);
            fAddStep(false);
        }
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    pReadRight();
    pShowPending();
}

void TForm_Fin_TwoList::pRemove()
{
    try {
        fRemoveStep(true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadRight();
}

void TForm_Fin_TwoList::pRemoveAll()
{
    if (!fRemoveAllRight()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A removal that fails stops the loop rather than repeating it.
        while (ADO_Right->isOpen() && !ADO_Right->isEmpty()) {
            ADO_Right->first();
            const int before = ADO_Right->recordCount();
            if (!fRemoveStep(false)) break;
            pReadRight();
            if (ADO_Right->recordCount() >= before) break;
        }
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        pReadRight();
        return;
    }
    QApplication::restoreOverrideCursor();
    pReadRight();
}
