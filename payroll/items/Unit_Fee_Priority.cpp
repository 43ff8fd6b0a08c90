#include "items/Unit_Fee_Priority.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_BehoofSettingsData.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>

TForm_Fee_PriorityBase::TForm_Fee_PriorityBase(QWidget *parent, const BehoofPair &pair, const QString &name,
                                               const QString &caption, BehoofOrder order, int firstPosition,
                                               const QList<Section> &sections, const QString &statusPrefix)
    : QDialog(parent), vPair(pair), vOrder(order), vFirst(firstPosition), vSections(sections)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    const auto action = [this](const QString &objectName, const QString &text, const QKeySequence &key,
                               const std::function<void()> &run) {
        auto *a = new QAction(text, this);
        a->setObjectName(objectName);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
        return a;
    };
    AclOk = action(QStringLiteral("AclOk"), QStringLiteral("تاييد"), Qt::Key_F2, [this] { AclOkExecute(); });
    AclExit = action(QStringLiteral("AclExit"), QStringLiteral("خروج"), Qt::Key_Escape, [this] { reject(); });
    auto *bar = new QToolBar(this);
    bar->addActions({AclOk, AclExit});
    auto *lists = new QHBoxLayout;
    // The payslip window's benefit and deduction lists have their own buttons (2: deductions, 3: benefits).
    const QStringList suffixes = sections.size() == 3
                                     ? QStringList{QStringLiteral("3"), QStringLiteral("2"), QString()}
                                     : QStringList{QString()};
    for (int i = 0; i < sections.size(); ++i) {
        auto *column = new QVBoxLayout;
        if (!sections[i].caption.isEmpty()) column->addWidget(new QLabel(sections[i].caption, this));
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ListBox_%1").arg(i + 1));
        column->addWidget(list);
        auto *buttons = new QToolBar(this);
        vUp << action(QStringLiteral("AclOrderUp") + suffixes[i], QStringLiteral("بالا"), {},
                      [this, i] { pMove(i, -1); });
        vDown << action(QStringLiteral("AclOrderDown") + suffixes[i], QStringLiteral("پایین"), {},
                        [this, i] { pMove(i, 1); });
        buttons->addActions({vUp.last(), vDown.last()});
        column->addWidget(buttons);
        lists->addLayout(column);
        vLists << list;
        connect(list, &QListWidget::currentRowChanged, this, [this] { pLock(); });
    }
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(lists, 1);
    layout->addWidget(StatusBar);
    StatusBar->setText(pair.employee < 0
                           ? QStringLiteral(" هیچ گونه ارتباطی تعریف نشده است .")
                           : statusPrefix + pair.employeeName + QStringLiteral(" فعال می باشد ."));
    resize(sections.size() == 3 ? 900 : 480, 560);
}

QString TForm_Fee_PriorityBase::fEntryText(const QString &name, int, int) const
{
    return name;
}

void TForm_Fee_PriorityBase::pFill()
{
    for (int i = 0; i < vSections.size(); ++i) {
        QListWidget *list = vLists[i];
        list->clear();
        if (vPair.employee < 0) continue;
        // The active items as their settings in force today say.
        for (const FeeOrderedBehoof &item : fFeeOrderedBehoofs(vPair, vOrder, vSections[i].list)) {
            auto *entry = new QListWidgetItem(fEntryText(item.name, static_cast<int>(item.group), item.code));
            entry->setData(Qt::UserRole, item.code);
            list->addItem(entry);
        }
        list->setCurrentRow(list->count() ? 0 : -1);
    }
    pLock();
}

QList<int> TForm_Fee_PriorityBase::fCodes(int list) const
{
    QList<int> codes;
    for (int i = 0; i < vLists[list]->count(); ++i)
        codes << vLists[list]->item(i)->data(Qt::UserRole).toInt();
    return codes;
}

void TForm_Fee_PriorityBase::pMove(int list, int step)
{
    pMoveListItem(vLists[list], step < 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
    pLock();
}

void TForm_Fee_PriorityBase::pLock()
{
    bool any = false;
    for (int i = 0; i < vLists.size(); ++i) {
        const int count = vLists[i]->count();
        const int row = vLists[i]->currentRow();
        any = any || count > 0;
        vUp[i]->setEnabled(count > 0 && row > 0);
        vDown[i]->setEnabled(count > 0 && row >= 0 && row < count - 1);
    }
    AclOk->setEnabled(any);
}

bool TForm_Fee_PriorityBase::AclOkExecute()
{
    QList<QList<int>> lists;
    for (int i = 0; i < vLists.size(); ++i)
        lists << fCodes(i);
    try {
        // Every dated row of an item takes its position, whichever date is in force.
        pFeeSaveOrder(vPair, vOrder, vFirst, lists);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pBalloonStatus(1);
    pFill();
    return true;
}

TForm_Fee_CalculatePriority::TForm_Fee_CalculatePriority(QWidget *parent, const BehoofPair &pair)
    : TForm_Fee_PriorityBase(parent, pair, QStringLiteral("Form_Fee_CalculatePriority"),
                             QStringLiteral("اولويت محاسبه عوامل"), BehoofOrder::Calculation, 1,
                             {{QString(), BehoofOrderList::Calculated}}, QStringLiteral("استخدامی "))
{
    pFill();
}

QString TForm_Fee_CalculatePriority::fEntryText(const QString &name, int agent, int code) const
{
    const QStringList kinds{QStringLiteral("مزايا"), QStringLiteral("كسورات"), QStringLiteral("اطلاعاتي")};
    return name + QStringLiteral("<") + kinds.value(agent) + QStringLiteral("> + <<") +
           QString::number(code) + QStringLiteral(">>");
}

TForm_Fee_ViewPriority::TForm_Fee_ViewPriority(QWidget *parent, const BehoofPair &pair, int tag)
    : TForm_Fee_PriorityBase(
          parent, pair, QStringLiteral("Form_Fee_ViewPriority"), QStringLiteral("اولويت نمايش در احکام"),
          BehoofOrder::Display, 0,
          {{QString(), tag == 2 ? BehoofOrderList::MonthlyItems : BehoofOrderList::DecreeItems}},
          QStringLiteral("استخدامی نوع "))
{
    setProperty("Tag", tag);
    pFill();
}

TForm_Fee_FishPriority::TForm_Fee_FishPriority(QWidget *parent, const BehoofPair &pair)
    : TForm_Fee_PriorityBase(parent, pair, QStringLiteral("Form_Fee_FishPriority"),
                             QStringLiteral("اولويت نمايش در فيش حقوقي"), BehoofOrder::Payslip, 0,
                             {{QStringLiteral("اولويت مزايا"), BehoofOrderList::PayslipBenefits},
                              {QStringLiteral("اولويت کسورات"), BehoofOrderList::PayslipDeductions},
                              {QStringLiteral("اولويت عوامل اطلاعاتي"), BehoofOrderList::PayslipInformation}},
                             QStringLiteral("استخدامی "))
{
    pFill();
}
