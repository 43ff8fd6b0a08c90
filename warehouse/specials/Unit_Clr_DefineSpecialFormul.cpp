#include "specials/Unit_Clr_DefineSpecialFormul.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "formula/Formula.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_NewDefineSpecialData.h"
#include "specials/Unit_Clr_Specials.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

namespace {
QStringList fLines(const QString &stored)
{
    QString text = stored;
    QStringList lines = text.remove(u'\r').split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

TForm_Clr_DefineSpecialFormul::TForm_Clr_DefineSpecialFormul(int recNo, const QString &specialFormul,
                                                             const QString &specialFormulCaption,
                                                             QWidget *parent)
    : TFormBase(parent), vRecNo(recNo), vLatinSpecial(specialFormul),
      vSpecialFormulCaption(specialFormulCaption)
{
    setObjectName(QStringLiteral("Form_Clr_DefineSpecialFormul"));
    setWindowTitle(specialFormulCaption.isEmpty() ? QStringLiteral("فرمول ویژگی")
                                                  : fSpecialFormulaText(specialFormulCaption));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    AclAdd = fAddAction("AclAdd", QStringLiteral("اضافه"), [this] {
        pDeleteFormul();
        pReOpenDataSet(*ADO_Special, QStringLiteral("RecNo"));
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclUndo, AclAdd, AclDelete, AclFirst, AclBack, AclNext, AclLast, AclExit});

    ADO_Special = new DataSet(this);
    const SqlStatement operands = fClrFormulaOperands();
    ADO_Special->setSql(operands.sql, operands.values);
    ADO_Special->open();
    MyDBGrid_Special = fListGrid(ADO_Special,
                                 {{QStringLiteral("FarsiSpecial"), QStringLiteral("شرح پارامتر")},
                                  {QStringLiteral("Kind"), QStringLiteral("نوع")},
                                  {QStringLiteral("LatinSpecial"), QStringLiteral("عنوان پارامتر")}},
                                 this);
    connect(MyDBGrid_Special, &QAbstractItemView::doubleClicked, this, [this] { pAddOperand(); });

    auto *keys = new QGridLayout;
    const auto addKey = [&](const QString &caption, const QString &param, const QString &des, int row,
                            int column) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("Button_") + QString::number(row) + QString::number(column));
        connect(button, &QPushButton::clicked, this, [this, param, des] { AppendText(param, des); });
        keys->addWidget(button, row, column);
    };
    for (int digit = 0; digit <= 9; ++digit)
        addKey(QString::number(digit), QString::number(digit), QString::number(digit), digit / 5, digit % 5);
    addKey(QStringLiteral("."), QStringLiteral("."), QStringLiteral("."), 2, 0);
    addKey(QStringLiteral("+"), QStringLiteral(" + "), QStringLiteral(" + "), 2, 1);
    addKey(QStringLiteral("-"), QStringLiteral(" - "), QStringLiteral(" - "), 2, 2);
    addKey(QStringLiteral("*"), QStringLiteral(" * "), QStringLiteral(" * "), 2, 3);
    addKey(QStringLiteral("/"), QStringLiteral(" / "), QStringLiteral(" / "), 2, 4);
    addKey(QStringLiteral("DIV"), QStringLiteral(" DIV "), QStringLiteral(" (تقسیم صحیح بر) "), 3, 0);
    addKey(QStringLiteral("Max"), QStringLiteral("MAX("), QStringLiteral("بیشینه ("), 3, 1);
    addKey(QStringLiteral("Min"), QStringLiteral("MIN("), QStringLiteral("کمینه ("), 3, 2);
    addKey(QStringLiteral("("), QStringLiteral("("), QStringLiteral("("), 3, 3);
    addKey(QStringLiteral(")"), QStringLiteral(")"), QStringLiteral(")"), 3, 4);
    // The arguments of Max and Min need a separator.
    addKey(QStringLiteral("،"), QStringLiteral(", "), QStringLiteral("، "), 4, 0);
    auto *deleteItem = new QPushButton(QStringLiteral("حذف آيتم"), this);
    deleteItem->setObjectName(QStringLiteral("Button_DeleteItem"));
    connect(deleteItem, &QPushButton::clicked, this, [this] { pDeleteItem(); });
    keys->addWidget(deleteItem, 4, 1, 1, 2);
    auto *deleteFormul = new QPushButton(QStringLiteral("حذف فرمول"), this);
    deleteFormul->setObjectName(QStringLiteral("Button_DeleteFormul"));
    connect(deleteFormul, &QPushButton::clicked, this, [this] { pDeleteFormul(); });
    keys->addWidget(deleteFormul, 4, 3, 1, 2);

    Memo_Formul = new QPlainTextEdit(this);
    Memo_Formul->setReadOnly(true);
    Memo_Formul->setLayoutDirection(Qt::LeftToRight);
    Memo_DesFormul = new QPlainTextEdit(this);
    Memo_DesFormul->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    auto *middle = new QHBoxLayout;
    middle->addWidget(MyDBGrid_Special, 2);
    middle->addLayout(keys, 1);
    layout->addLayout(middle);
    layout->addWidget(new QLabel(QStringLiteral("عبارت محاسباتي:"), this));
    layout->addWidget(Memo_Formul);
    layout->addWidget(new QLabel(QStringLiteral("شـــرح عـبـارت:"), this));
    layout->addWidget(Memo_DesFormul);
    setDataSet(ADO_Special);
    AclUndoExecute();
    resize(760, 560);
}

void TForm_Clr_DefineSpecialFormul::ShowForm(int recNo, const QString &specialFormul,
                                             const QString &specialFormulCaption, QWidget *parent)
{
    TForm_Clr_DefineSpecialFormul form(recNo, specialFormul, specialFormulCaption, parent);
    form.exec();
}

void TForm_Clr_DefineSpecialFormul::AppendText(const QString &param, const QString &des)
{
    bool whole = false;
    param.toLongLong(&whole);
    if (whole) {
        tempNumber += param;
    } else {
        pFlushNumber();
        vTokens << param;
        vDescriptions << des;
    }
    pShowMemos();
    Memo_Formul->setPlainText(Memo_Formul->toPlainText() + tempNumber);
    Memo_DesFormul->setPlainText(Memo_DesFormul->toPlainText() + tempNumber);
}

void TForm_Clr_DefineSpecialFormul::pFlushNumber()
{
    if (tempNumber.isEmpty()) return;
    vTokens << tempNumber;
    vDescriptions << tempNumber;
    tempNumber.clear();
}

void TForm_Clr_DefineSpecialFormul::pShowMemos()
{
    Memo_Formul->setPlainText(vTokens.join(QString()));
    Memo_DesFormul->setPlainText(vDescriptions.join(QString()));
}

void TForm_Clr_DefineSpecialFormul::pDeleteItem()
{
    if (vTokens.isEmpty()) return;
    vTokens.removeLast();
    // A caption stored apart may have fewer lines than the formula.
    if (vDescriptions.size() > vTokens.size()) vDescriptions.removeLast();
    pShowMemos();
}

void TForm_Clr_DefineSpecialFormul::pDeleteFormul()
{
    vTokens.clear();
    vDescriptions.clear();
    tempNumber.clear();
    pShowMemos();
}

void TForm_Clr_DefineSpecialFormul::pAddOperand()
{
    if (ADO_Special->isEmpty()) return;
    const int kind = ADO_Special->value(QStringLiteral("IndexKind")).toInt();
    if (kind == 6 || kind == 8) return;
    AppendText(ADO_Special->value(QStringLiteral("LatinSpecial")).toString(),
               ADO_Special->value(QStringLiteral("FarsiSpecial")).toString());
}

void TForm_Clr_DefineSpecialFormul::AclDeleteExecute()
{
    if (vTokens.isEmpty() || fMsgDelete() != mrYes) return;
    pDeleteItem();
}

void TForm_Clr_DefineSpecialFormul::AclSearchExecute()
{
    pLock(true);
    for (QAction *action : {AclOk, AclUndo, AclDelete})
        action->setEnabled(true);
}

void TForm_Clr_DefineSpecialFormul::AclUndoExecute()
{
    vTokens = fLines(vLatinSpecial);
    vDescriptions = fLines(vSpecialFormulCaption);
    tempNumber.clear();
    pShowMemos();
}

void TForm_Clr_DefineSpecialFormul::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 656)) return;
    pFlushNumber();
    const QString text = vTokens.join(QString());
    if (!text.trimmed().isEmpty()) {
        formula::Error error;
        if (!formula::Formula::parse(text, &error)) {
            pMsgError(error.message);
            return;
        }
        const QStringList cycle = fSpecialFormulaCycle(vRecNo, text);
        if (!cycle.isEmpty()) {
            pMsgError(QStringLiteral("فرمول به ویژگی خود باز می گردد: ") + cycle.join(QStringLiteral(" ← ")));
            return;
        }
    }
    if (!fInTransaction([&] {
            pClrSetSpecialFormula(vRecNo, fSpecialFormulaStored(vTokens),
                                  fSpecialFormulaStored(vDescriptions));
        }))
        return;
    pBalloonStatus(1);
    close();
}
