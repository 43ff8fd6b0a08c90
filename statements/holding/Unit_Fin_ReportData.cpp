#include "holding/Unit_Fin_ReportData.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "holding/Unit_Fin_HoldingCommon.h"
#include "holding/Unit_Fin_Report.h"
#include "holding/Unit_Fin_ReportTemplate.h"
#include "report/ReportEngine.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>

QString fFinAmountText(const Money &amount)
{
    if (amount.isZero()) return {};
    const QString whole = Exact(amount).toText(0);
    const bool negative = whole.startsWith(u'-');
    QString digits = negative ? whole.mid(1) : whole;
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? QStringLiteral("-") + digits : digits;
}

Money fFinAmountOf(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!whole.match(plain).hasMatch()) return Money();
    return Money::fromText(plain).value_or(Money());
}

FinStatementPage::FinStatementPage(QWidget *page, const QList<FinStatementItem> &items, bool nullSignAdds,
                                   bool withNotes)
    : vPage(page), vGrid(new QGridLayout(page)), vItems(items), vNullSignAdds(nullSignAdds),
      vWithNotes(withNotes)
{
    vGrid->setColumnStretch(0, 1);
}

const FinStatementItem *FinStatementPage::fItem(int recNo) const
{
    for (const FinStatementItem &i : vItems)
        if (i.recNo == recNo) return &i;
    return nullptr;
}

QList<const FinStatementItem *> FinStatementPage::fChildren(int parentTemplate) const
{
    QList<const FinStatementItem *> children;
    for (const FinStatementItem &i : vItems)
        if (i.refParent == parentTemplate) children << &i;
    return children;
}

QLineEdit *FinStatementPage::fEdit(bool readOnly, bool total, int sign)
{
    auto *edit = new TMyEdit(vPage);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setFixedWidth(130);
    edit->setReadOnly(readOnly);
    edit->setProperty("finReadOnly", readOnly);
    QPalette p = edit->palette();
    if (total)
        p.setColor(QPalette::Base, sign == 1 ? QColor(255, 157, 157) : QColor(192, 220, 192));
    else if (!readOnly)
        p.setColor(QPalette::Base, QColor(255, 251, 240));
    p.setColor(QPalette::Text, sign == 1 ? Qt::red : QColor(0, 128, 0));
    edit->setPalette(p);
    return edit;
}

void FinStatementPage::pBuild(int parentTemplate, const QHash<int, QPair<QString, QString>> &stored)
{
    vBuilding = true;
    vRead = stored;
    vRow = 0;
    vYearsShown = false;
    pAddLines(parentTemplate, 0, stored);
    vGrid->setRowStretch(vRow, 1);
    vBuilding = false;
}

namespace {
// A click on a watched title opens its item.
class TitleClicks : public QObject
{
public:
    TitleClicks(QObject *parent, std::function<void(int)> open) : QObject(parent), vOpen(std::move(open)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) vOpen(watched->property("finItem").toInt());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> vOpen;
};

QLabel *fSignLabel(int sign, QWidget *page)
{
    auto *label = new QLabel(sign == 1 ? QStringLiteral("-") : QStringLiteral("+"), page);
    label->setStyleSheet(sign == 1 ? QStringLiteral("color: red") : QStringLiteral("color: green"));
    return label;
}
} // namespace

void FinStatementPage::pAddRule(const QString &name, int height, const QColor &colour)
{
    auto *rule = new QFrame(vPage);
    rule->setObjectName(name);
    rule->setFixedHeight(height);
    rule->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
    vGrid->addWidget(rule, vRow++, 2, 1, 3);
}

void FinStatementPage::pAddLines(int parentTemplate, int depth,
                                 const QHash<int, QPair<QString, QString>> &stored)
{
    for (const FinStatementItem *item : fChildren(parentTemplate)) {
        // On the statement a note is a button beside its account line; its lines are the note window's.
        if (!vWithNotes && item->isNote) {
            if (item->parentIsNote) continue;
            auto *button = new QPushButton(item->title, vPage);
            button->setObjectName(QStringLiteral("btn_%1").arg(item->refTemplate));
            button->setProperty("finItem", item->recNo);
            QObject::connect(button, &QPushButton::clicked, vPage, [this, item, button] {
                if (vOpenNote) vOpenNote(*item, button);
            });
            vGrid->addWidget(button, qMax(0, vRow - 1), 5);
            continue;
        }
        if (item->manual && !vYearsShown && !vYears.isEmpty()) {
            // The years over the first typed line of the page and of each block after a total.
            for (int column : {0, 1}) {
                auto *header = new QLabel(vYears.section(u' ', column, column), vPage);
                header->setObjectName(
                    QStringLiteral("lblFiscalYear_%1_%2").arg(item->refTemplate).arg(column));
                header->setStyleSheet(QStringLiteral("color: rgb(255, 139, 23); font-weight: bold"));
                vGrid->addWidget(header, vRow, 2 + 2 * column, Qt::AlignCenter);
            }
            ++vRow;
            vYearsShown = true;
        }
        if (item->titleVisible || item->hasData) {
            auto *title =
                new QLabel(QString(depth * 4, u' ') + (item->manual ? QStringLiteral("* ") : QString()) +
                               (item->titleVisible ? item->title : QString()),
                           vPage);
            title->setObjectName(QStringLiteral("lbl_%1").arg(item->refTemplate));
            QFont font = title->font();
            font.setBold(!item->hasData);
            title->setFont(font);
            const bool both = item->isNegative == item->prevIsNegative;
            title->setStyleSheet(!item->hasData          ? QStringLiteral("color: navy")
                                 : !both                 ? QString()
                                 : item->isNegative == 1 ? QStringLiteral("color: red")
                                                         : QStringLiteral("color: green"));
            if (vOpenItem) {
                if (!vTitleClicks)
                    vTitleClicks = new TitleClicks(vPage, [this](int recNo) {
                        if (const FinStatementItem *clicked = fItem(recNo)) vOpenItem(*clicked);
                    });
                title->setCursor(Qt::PointingHandCursor);
                title->setProperty("finItem", item->recNo);
                title->installEventFilter(vTitleClicks);
            }
            vGrid->addWidget(title, vRow, 0);
            if (item->hasData) {
                const bool readOnly = !(item->manual && item->refData < 1);
                QLineEdit *current = fEdit(readOnly, false, item->isNegative);
                QLineEdit *previous = fEdit(readOnly, false, item->prevIsNegative);
                current->setObjectName(QStringLiteral("edt_%1").arg(item->refTemplate));
                previous->setObjectName(QStringLiteral("edtPrev_%1").arg(item->refTemplate));
                current->setText(fFinAmountText(fFinAmountOf(stored.value(item->recNo).first)));
                previous->setText(fFinAmountText(fFinAmountOf(stored.value(item->recNo).second)));
                QLabel *currentSign = fSignLabel(item->isNegative, vPage);
                currentSign->setObjectName(QStringLiteral("lblCurr_%1").arg(item->refTemplate));
                QLabel *previousSign = fSignLabel(item->prevIsNegative, vPage);
                previousSign->setObjectName(QStringLiteral("lblPrev_%1").arg(item->refTemplate));
                vGrid->addWidget(currentSign, vRow, 1);
                vGrid->addWidget(current, vRow, 2);
                vGrid->addWidget(previousSign, vRow, 3);
                vGrid->addWidget(previous, vRow, 4);
                vCurrent[item->recNo] = current;
                vPrevious[item->recNo] = previous;
                for (QLineEdit *edit : {current, previous}) {
                    QObject::connect(edit, &QLineEdit::textEdited, vPage, [this] { pRecompute(); });
                    QObject::connect(edit, &QLineEdit::editingFinished, vPage, [edit] {
                        if (!edit->isReadOnly()) edit->setText(fFinAmountText(fFinAmountOf(edit->text())));
                    });
                }
            }
            ++vRow;
        }
        pAddLines(item->refTemplate, depth + 1, stored);
        if (!vWithNotes && item->isNote) continue;
        if (item->summaryTitleVisible || item->summaryType > 0) {
            if (item->summaryType > 0) {
                vYearsShown = false;
                pAddRule(QStringLiteral("LineSum_%1").arg(item->refTemplate), 3, Qt::black);
            }
            if (item->summaryTitleVisible) {
                auto *caption = new QLabel(QString(depth * 4, u' ') + item->summaryTitle, vPage);
                caption->setObjectName(QStringLiteral("lblSum_%1").arg(item->refTemplate));
                caption->setStyleSheet(item->isNegative == 1 ? QStringLiteral("color: red")
                                                             : QStringLiteral("color: green"));
                vGrid->addWidget(caption, vRow, 0);
            }
            if (item->summaryType > 0) {
                QLineEdit *current = fEdit(true, true, item->isNegative);
                QLineEdit *previous = fEdit(true, true, item->prevIsNegative);
                current->setObjectName(QStringLiteral("edtSum_%1").arg(item->refTemplate));
                previous->setObjectName(QStringLiteral("edtPrevSum_%1").arg(item->refTemplate));
                current->setText(fFinAmountText(fFinAmountOf(stored.value(item->recNo).first)));
                previous->setText(fFinAmountText(fFinAmountOf(stored.value(item->recNo).second)));
                vGrid->addWidget(current, vRow, 2);
                vGrid->addWidget(previous, vRow, 4);
                vSumCurrent[item->recNo] = current;
                vSumPrevious[item->recNo] = previous;
            }
            ++vRow;
            if (item->summaryType > 0 && item->hasSummaryUnderline)
                pAddRule(QStringLiteral("LineFooter_%1").arg(item->refTemplate), 2, QColor(Qt::darkBlue));
        }
    }
}

Money FinStatementPage::fAmount(int recNo, bool previous) const
{
    const FinStatementItem *item = fItem(recNo);
    if (!item) return Money();
    const QHash<int, QLineEdit *> &sums = previous ? vSumPrevious : vSumCurrent;
    const QHash<int, QLineEdit *> &lines = previous ? vPrevious : vCurrent;
    if (item->summaryType > 0 && sums.contains(recNo)) return fFinAmountOf(sums.value(recNo)->text());
    if (lines.contains(recNo)) return fFinAmountOf(lines.value(recNo)->text());
    return Money();
}

QString FinStatementPage::fText(int recNo, bool previous, bool total) const
{
    const QHash<int, QLineEdit *> &map =
        total ? (previous ? vSumPrevious : vSumCurrent) : (previous ? vPrevious : vCurrent);
    return map.contains(recNo) ? map.value(recNo)->text() : QString();
}

void FinStatementPage::pSetText(int recNo, bool previous, const QString &text)
{
    const QHash<int, QLineEdit *> &map = previous ? vPrevious : vCurrent;
    if (QLineEdit *edit = map.value(recNo)) {
        edit->setText(fFinAmountText(fFinAmountOf(text)));
        pRecompute();
    }
}

void FinStatementPage::pRecompute()
{
    if (vBuilding) return;
    for (int round = 0; round < 100; ++round) {
        bool changed = false;
        const auto put = [&changed](QLineEdit *edit, const Money &amount) {
            const QString text = fFinAmountText(amount);
            if (edit && edit->text() != text) {
                edit->setText(text);
                changed = true;
            }
        };
        for (const FinStatementItem &item : vItems) {
            if (item.refData > 0) {
                for (const FinStatementItem &source : vItems)
                    if (source.refTemplate == item.refData) {
                        put(vCurrent.value(item.recNo), fAmount(source.recNo, false));
                        put(vPrevious.value(item.recNo), fAmount(source.recNo, true));
                        break;
                    }
            }
            if (item.summaryType > 0 &&
                (vSumCurrent.contains(item.recNo) || vSumPrevious.contains(item.recNo))) {
                Money current, previous;
                for (const FinStatementItem *child : fChildren(item.refTemplate)) {
                    const auto add = [this, child](Money &sum, int sign, bool prev) {
                        if (sign == 1)
                            sum -= fAmount(child->recNo, prev);
                        else if (sign == 0 || vNullSignAdds)
                            sum += fAmount(child->recNo, prev);
                    };
                    add(current, child->isNegative, false);
                    add(previous, child->prevIsNegative, true);
                }
                put(vSumCurrent.value(item.recNo), current);
                put(vSumPrevious.value(item.recNo), previous);
            }
        }
        if (!changed) return;
    }
}

void FinStatementPage::pSetEditable(bool editable)
{
    for (const QHash<int, QLineEdit *> *map : {&vCurrent, &vPrevious})
        for (QLineEdit *edit : *map)
            edit->setReadOnly(!editable || edit->property("finReadOnly").toBool());
}

QList<int> FinStatementPage::fManualItems() const
{
    QList<int> items;
    for (const FinStatementItem &item : vItems)
        if (item.manual && item.refData < 1 && vCurrent.contains(item.recNo)) items << item.recNo;
    return items;
}

namespace {
// Stores typed lines of a statement, with their amounts as the page read them; empty fields stand for null.
// The page then holds what it stored as read (a line left with no amount is removed by the server's totals).
void pStoreLines(int report, FinStatementPage &page, const QList<int> &items)
{
    const auto orNull = [](const QString &text) { return text.isEmpty() ? QStringLiteral("NULL") : text; };
    QStringList current, previous, readCurrent, readPrevious;
    for (int item : items) {
        const auto text = [&page, item](bool prev) {
            const QString shown = page.fText(item, prev, false).trimmed();
            return shown.isEmpty() ? QStringLiteral("NULL") : Exact(fFinAmountOf(shown)).toText(0);
        };
        current << text(false);
        previous << text(true);
        const QPair<QString, QString> read = page.vRead.value(item);
        readCurrent << orNull(read.first);
        readPrevious << orNull(read.second);
    }
    pFinStoreAmounts(report, items, current, previous, readCurrent, readPrevious);
    const auto empty = [](const QString &text) { return text == u"NULL" || text == u"0"; };
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (empty(current[i]) && empty(previous[i]))
            page.vRead.remove(items[i]);
        else
            page.vRead[items[i]] = {current[i] == u"NULL" ? QString() : current[i],
                                    previous[i] == u"NULL" ? QString() : previous[i]};
    }
}
} // namespace

TForm_Fin_ReportData::TForm_Fin_ReportData(bool CallerIsForm, int vReportID, QWidget *parent)
    : TFormBase(parent), vLocalReportID(QString::number(vReportID)), vLocalCallerIsForm(CallerIsForm)
{
    setObjectName(QStringLiteral("Form_Fin_ReportData"));
    setWindowTitle(QStringLiteral("ورود اطلاعات صورت مالي"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Edit, 5032);
    pSetRight(Verb::Delete, 5033);
    AclNew->setVisible(false);
    AclOk->setText(QStringLiteral("ثبت"));
    AclUndo->setText(QStringLiteral("انصراف"));
    auto *bar = new QToolBar(this);
    bar->addActions({AclEdit, AclOk, AclUndo, AclDelete});
    // The active sheet's preview and design (right 31) over what is stored.
    bar->addActions(fListPrintActions(
        this,
        [this] {
            pReadPrintRows();
            return fPrintTemplate();
        },
        &ADO_Print, nullptr, nullptr, QStringLiteral("صورت مالی شرکت")));
    bar->addAction(AclExit);
    ComboBox_Company = new QComboBox(this);
    ComboBox_Company->setObjectName(QStringLiteral("ComboBox_Company"));
    ComboBox_Company->setMinimumWidth(220);
    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Period->setMinimumWidth(300);
    Label_BaseType = new QLabel(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("شرکت"), this));
    head->addWidget(ComboBox_Company);
    head->addWidget(new QLabel(QStringLiteral("دوره صورت مالي"), this));
    head->addWidget(ComboBox_Period);
    head->addWidget(Label_BaseType);
    head->addStretch();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(head);
    layout->addWidget(PageControl, 1);
    addBrowseControls({ComboBox_Company, ComboBox_Period});
    pFinFillCompanies(ComboBox_Company, true);
    if (vReportID != 0) {
        const int company = fFinStatementCompany(vReportID);
        ComboBox_Company->setCurrentIndex(ComboBox_Company->findData(company));
    }
    pReadPeriods();
    if (vReportID != 0) {
        ComboBox_Period->setCurrentIndex(ComboBox_Period->findData(vReportID));
        pGenerate();
    }
    connect(ComboBox_Company, &QComboBox::activated, this, [this] {
        pReadPeriods();
        vLocalReportID = QStringLiteral("0");
        pGenerate();
    });
    connect(ComboBox_Period, &QComboBox::activated, this, [this] {
        vLocalReportID = QString::number(ComboBox_Period->currentData().toInt());
        pGenerate();
        AclSearchExecute();
    });
    AclSearchExecute();
    resize(1200, 700);
}

TForm_Fin_ReportData::~TForm_Fin_ReportData()
{
    qDeleteAll(vPages);
}

void TForm_Fin_ReportData::ShowForm(bool CallerIsForm, int vReportID)
{
    TForm_Fin_ReportData form(CallerIsForm, vReportID);
    fShowFormModal(form);
}

void TForm_Fin_ReportData::pReadPeriods()
{
    ComboBox_Period->clear();
    for (const FinStatementPeriod &period : fFinCompanyPeriods(fFinChosenKey(ComboBox_Company))) {
        ComboBox_Period->addItem(period.name, period.recNo);
        ComboBox_Period->setItemData(ComboBox_Period->count() - 1, period.base, Qt::UserRole + 1);
    }
    ComboBox_Period->setCurrentIndex(-1);
    Label_BaseType->clear();
}

void TForm_Fin_ReportData::pReadPrintRows()
{
    QWidget *scroll = PageControl->currentWidget();
    const QWidget *page =
        scroll
            ? scroll->findChild<QWidget *>(QStringLiteral("TabSheet_%1").arg(PageControl->currentIndex() + 1))
            : nullptr;
    const int sheet = page ? page->property("finItem").toInt() : 0;
    ADO_Print.close();
    const SqlStatement print = fFinSheetPrint(sheet, ComboBox_Company->currentText());
    ADO_Print.setSql(print.sql, print.values);
    try {
        ADO_Print.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

QString TForm_Fin_ReportData::fPrintTemplate() const
{
    const QString own = QStringLiteral("Rep_Fin_CompanyReport%1").arg(PageControl->currentIndex() + 1);
    ReportEngine probe;
    return probe.loadTemplate(own) ? own : QStringLiteral("Rep_Fin_CompanyReport");
}

void TForm_Fin_ReportData::pGenerate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qDeleteAll(vPages);
    vPages.clear();
    while (PageControl->count() > 0) {
        QWidget *page = PageControl->widget(0);
        PageControl->removeTab(0);
        delete page;
    }
    const int report = vLocalReportID.toInt();
    Label_BaseType->setText(ComboBox_Period->currentData(Qt::UserRole + 1).toString());
    vItems = report > 0 ? fFinStatementItems(report) : QList<FinStatementItem>();
    const QHash<int, QPair<QString, QString>> stored =
        report > 0 ? fFinStoredAmounts(report) : decltype(stored)();
    // The year over each column of amounts: the statement's year and the year before it.
    const QString years = report > 0 ? fFinStatementYears(report) : QString();
    int n = 0;
    for (const FinStatementItem &sheet : vItems) {
        if (sheet.refParent != 0) continue;
        auto *scroll = new QScrollArea(PageControl);
        scroll->setObjectName(QStringLiteral("ScrollBox_%1").arg(++n));
        scroll->setWidgetResizable(true);
        auto *page = new QWidget(scroll);
        page->setObjectName(QStringLiteral("TabSheet_%1").arg(n));
        page->setProperty("finItem", sheet.recNo);
        auto *sheetPage = new FinStatementPage(page, vItems, false, false);
        sheetPage->vYears = years;
        // Opened from the items window, the titles lead nowhere else.
        if (!vLocalCallerIsForm)
            sheetPage->vOpenItem = [this](const FinStatementItem &item) { pOpenItems(item); };
        sheetPage->pBuild(sheet.refTemplate, stored);
        sheetPage->vOpenNote = [this, sheetPage](const FinStatementItem &note, QWidget *) {
            pOpenNote(note, sheetPage);
        };
        sheetPage->pSetEditable(fEditing());
        scroll->setWidget(page);
        PageControl->addTab(scroll, sheet.title);
        vPages << sheetPage;
    }
    if (PageControl->count() > 0) PageControl->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
}

void TForm_Fin_ReportData::pOpenItems(const FinStatementItem &item)
{
    if (fAccessDenied(QStringLiteral("ريز ساختار صورت مالي"), RightStatementItems)) return;
    TForm_Fin_ReportItems::ShowForm(vLocalReportID.toInt(),
                                    windowTitle() + u' ' + ComboBox_Company->currentText(), item.recNo);
}

void TForm_Fin_ReportData::pOpenNote(const FinStatementItem &note, FinStatementPage *page)
{
    if (!fEditing()) {
        pMsgError(QStringLiteral("لطفاً ابتدا دکمه ویرایش صورت مالی را انتخاب نمایید"));
        return;
    }
    QString current, previous;
    bool stored = false;
    const int parent =
        TForm_Fin_NoteData::ShowForm(note.recNo, note.title, vLocalReportID, current, previous, &stored);
    if (!stored) return;
    for (const FinStatementItem &item : vItems)
        if (item.refTemplate == parent) {
            page->pSetText(item.recNo, false, current);
            page->pSetText(item.recNo, true, previous);
        }
}

void TForm_Fin_ReportData::AclSearchExecute()
{
    pLock(true);
    AclEdit->setEnabled(vLocalReportID.toInt() > 0);
    AclDelete->setEnabled(vLocalReportID.toInt() > 0);
    for (FinStatementPage *page : vPages)
        page->pSetEditable(false);
}

void TForm_Fin_ReportData::AclEditExecute()
{
    if (vLocalReportID.toInt() <= 0 || fVerbDenied(Verb::Edit)) return;
    pLock(false);
    for (FinStatementPage *page : vPages)
        page->pSetEditable(true);
}

bool TForm_Fin_ReportData::fSave()
{
    const int report = vLocalReportID.toInt();
    return fInTransaction([this, report] {
        for (FinStatementPage *page : vPages)
            pStoreLines(report, *page, page->fManualItems());
    });
}

void TForm_Fin_ReportData::AclOkExecute()
{
    if (!fEditing()) return;
    if (!fSave()) return;
    pGenerate();
    AclSearchExecute();
    pBalloonStatus(1);
}

void TForm_Fin_ReportData::AclUndoExecute()
{
    pGenerate();
    AclSearchExecute();
    fSetFocus(ComboBox_Period);
}

void TForm_Fin_ReportData::AclDeleteExecute()
{
    const int report = vLocalReportID.toInt();
    if (report <= 0 || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([report] { pFinDeleteAmounts(report); })) return;
    pGenerate();
    AclSearchExecute();
    pBalloonStatus(8);
}

TForm_Fin_NoteData::TForm_Fin_NoteData(int noteRecNo, const QString &noteCaption, const QString &vReportID,
                                       QWidget *parent)
    : TFormBase(parent), LocalnoteRecNo(noteRecNo), vLocalReportID(vReportID)
{
    setObjectName(QStringLiteral("Form_Fin_NoteData"));
    setWindowTitle(QStringLiteral("اطلاعات مربوط به یادداشت ") + noteCaption);
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    auto *bar = new QToolBar(this);
    QAction *store = fAddAction("AclStore", QStringLiteral("ثبت"), [this] {
        if (fStore()) accept();
    });
    bar->addActions({AclExit, store});
    const QList<FinStatementItem> items = fFinStatementItems(vReportID.toInt());
    for (const FinStatementItem &item : items)
        if (item.recNo == noteRecNo) vNote = item;
    const QString parentTitle = fFinTemplateTitle(vNote.refParent);
    auto *header = new QLabel(vNote.title + QStringLiteral(" - ") + parentTitle, this);
    header->setObjectName(QStringLiteral("Panel_Header"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("TabSheetNote"));
    vPage = new FinStatementPage(page, items, true, true);
    vPage->pBuild(vNote.refParent, fFinStoredAmounts(vReportID.toInt()));
    vPage->pSetEditable(true);
    scroll->setWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    resize(760, 560);
}

TForm_Fin_NoteData::~TForm_Fin_NoteData()
{
    delete vPage;
}

bool TForm_Fin_NoteData::fStore()
{
    vStored = fInTransaction([this] { pStoreLines(vLocalReportID.toInt(), *vPage, vPage->fManualItems()); });
    return vStored;
}

int TForm_Fin_NoteData::ShowForm(int noteRecNo, const QString &noteCaption, const QString &vReportID,
                                 QString &CurrentYearSum, QString &PreviousYearSum, bool *stored)
{
    TForm_Fin_NoteData form(noteRecNo, noteCaption, vReportID);
    fShowFormModal(form);
    // Only what was stored goes back to the account line: leaving without storing changes nothing there.
    CurrentYearSum = QString();
    PreviousYearSum = QString();
    if (form.vStored) {
        CurrentYearSum = form.vPage->fText(noteRecNo, false, true);
        PreviousYearSum = form.vPage->fText(noteRecNo, true, true);
    }
    if (stored) *stored = form.vStored;
    return form.vNote.refParent;
}
