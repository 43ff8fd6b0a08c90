#include "reserves/Unit_Fee_ReserveControls.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Fee_Main.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>

QAction *fReserveAction(QObject *owner, const char *name, const QString &text, const QString &hint)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) action->setToolTip(hint);
    return action;
}

QTableWidget *fReserveGrid(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setMinimumSectionSize(40); // a long title is cut, not scrolled
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QTableWidgetItem *fReserveCell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString fReserveAmount(const QString &stored)
{
    if (stored.trimmed().isEmpty()) return {};
    return fFormatNumber(Money::fromText(stored).value_or(Money()));
}

QString fReserveRefusal(const QString &error)
{
    QString text = error.section(u'\n', 0, 0).trimmed();
    static const QRegularExpression severity(QStringLiteral("^[A-Z]+:\\s+"));
    return text.remove(severity);
}

void pShowReserveResult(const QStringList &lines, const QString &success)
{
    if (lines.isEmpty()) return pMsgInfo(success);
    Form_MyMsgDialog()->MyDialog(QStringLiteral("نتیجه عملیات") + u'\n' + lines.join(u'\n'), {}, {},
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
}

void pFillPayrollLookups(QComboBox *types, QComboBox *insurances)
{
    try {
        QSqlQuery rows =
            fOpenQuery(QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType "
                                      "WHERE Company = ? ORDER BY EmployeeCode"),
                       {Session.CompanyCode});
        while (rows.next())
            types->addItem(rows.value(1).toString(), rows.value(0));
        rows = fOpenQuery(
            QStringLiteral("SELECT CodeInsurance, NameInsurance FROM Tbl_Fee_DefineInsurance WHERE "
                           "Company = ? ORDER BY CodeInsurance"),
            {Session.CompanyCode});
        while (rows.next())
            insurances->addItem(rows.value(1).toString(), rows.value(0));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

QList<QAction *> fReservePrintActions(QWidget *window, std::function<QString()> prepare, const DataSet *list,
                                      std::function<QVariantMap()> memos)
{
    QList<QAction *> actions;
    const std::pair<const char *, ListPrint> kinds[] = {{"AclPrinting", ListPrint::Print},
                                                        {"AclPrintPreview", ListPrint::Preview},
                                                        {"AclPrintSetup", ListPrint::Design}};
    const QStringList captions{QStringLiteral("چاپ"), QStringLiteral("نمايش"), QStringLiteral("طراحي")};
    for (int i = 0; i < 3; ++i) {
        QAction *action = fReserveAction(window, kinds[i].first, captions[i]);
        const ListPrint kind = kinds[i].second;
        QObject::connect(action, &QAction::triggered, window, [window, prepare, list, kind, memos] {
            const QString name = prepare();
            if (name.isEmpty()) return;
            const FeePrintRequest request(fFeePrintMemos(memos ? memos() : QVariantMap()));
            pPrintList(window, kind, name, *list);
        });
        actions << action;
    }
    actions[1]->setShortcut(Qt::CTRL | Qt::Key_P);
    return actions;
}
