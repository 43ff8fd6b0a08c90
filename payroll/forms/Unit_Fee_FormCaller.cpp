#include "forms/Unit_Fee_FormCaller.h"
#include "forms/Unit_Fee_FormPacking.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {
const QString EmptyDate = QStringLiteral("    /  /  ");

enum Kind
{
    Percent = 1,
    Rial = 6,
    Coding = 7,
    Text = 8,
    Date = 9,
    Option = 10,
    Score = 11,
    Tree = 12,
    Picture = 13
};

bool fIsNumber(int kind)
{
    return kind >= Percent && kind <= Rial;
}

// A computed item's operands read from the controls: a text that is no number counts 0.
class ControlValues : public formula::Resolver
{
public:
    QHash<QString, QString> texts;
    std::optional<Exact> value(const QString &name) const override
    {
        const auto number = Decimal::fromText(texts.value(name).trimmed());
        return Exact(number ? *number : Decimal());
    }
};
} // namespace

TFrame_Fee_FormCaller::TFrame_Fee_FormCaller(int form, const QString &personCode, QWidget *parent)
    : QWidget(parent), RefForm(form), LocalRefRecNo(personCode)
{
    setObjectName(QStringLiteral("TFrame_Fee_FormCaller_%1").arg(form));
    AclNew = new QAction(QStringLiteral("جديد"), this);
    AclEdit = new QAction(QStringLiteral("ويرايش"), this);
    AclDelete = new QAction(QStringLiteral("حذف"), this);
    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclUndo = new QAction(QStringLiteral("انصراف"), this);
    AclNew->setObjectName(QStringLiteral("AclNew"));
    AclEdit->setObjectName(QStringLiteral("AclEdit"));
    AclDelete->setObjectName(QStringLiteral("AclDelete"));
    AclOk->setObjectName(QStringLiteral("AclOk"));
    AclUndo->setObjectName(QStringLiteral("AclUndo"));
    connect(AclNew, &QAction::triggered, this, [this] { AclNewExecute(); });
    connect(AclEdit, &QAction::triggered, this, [this] { AclEditExecute(); });
    connect(AclDelete, &QAction::triggered, this, [this] { AclDeleteExecute(); });
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    connect(AclUndo, &QAction::triggered, this, [this] { AclUndoExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    Label_Records = new QLabel(toolBar);
    toolBar->addWidget(Label_Records);

    sb_Background = new QScrollArea(this);
    sb_Background->setObjectName(QStringLiteral("sb_Background"));
    sb_Background->setFixedWidth(322);
    sb_Background->setWidgetResizable(false);
    MyDBGrid_ListCoding = new QTableWidget(this);
    MyDBGrid_ListCoding->setObjectName(QStringLiteral("MyDBGrid_ListCoding"));
    MyDBGrid_ListCoding->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_ListCoding->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_ListCoding->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_ListCoding->horizontalHeader()->setSectionsMovable(false);
    connect(MyDBGrid_ListCoding, &QTableWidget::currentCellChanged, this, [this] {
        if (!vEditing) pFetch();
    });

    auto *body = new QHBoxLayout;
    body->addWidget(sb_Background);
    body->addWidget(MyDBGrid_ListCoding, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    pBuildForm();
}

void TFrame_Fee_FormCaller::pBuildForm()
{
    try {
        const FeeFormHeader form = fFeeFormHeader(RefForm);
        FormTitle = form.title;
        isStandalone = form.standalone;
        if (isStandalone) LocalRefRecNo.clear();
        for (const FeeFormItem &read : fFeeFormItems(RefForm)) {
            Item item;
            static_cast<FeeFormItem &>(item) = read;
            Items.append(item);
        }
        vBaseDateItem = fFeeBaseDateItem();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    const QString caption = QStringLiteral(" ورود اطلاعات ") + FormTitle;
    if (Items.isEmpty()) {
        pMsgError(QStringLiteral("برای ") + caption +
                  QStringLiteral(" ابتدا می بایست آیتمهای این فرآیند تعریف گردد"));
        pLock(false);
        return;
    }
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel_Items"));
    int position = 0;
    for (Item &item : Items) {
        if (item.Kind == Tree) continue; // a tree item has no control
        ++position;
        item.Control = fCreateItemControl(item, panel, position * 30);
    }
    panel->resize(316, position * 30 + 60);
    sb_Background->setWidget(panel);

    QStringList titles;
    for (const Item &item : Items)
        titles << item.Title;
    MyDBGrid_ListCoding->setColumnCount(Items.size());
    MyDBGrid_ListCoding->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < Items.size(); ++c) {
        MyDBGrid_ListCoding->setColumnWidth(c, 140);
        if (Items[c].Kind == Tree || Items[c].Kind == Picture) MyDBGrid_ListCoding->setColumnHidden(c, true);
    }
    pReadRecords();
    pLock(false);
}

QWidget *TFrame_Fee_FormCaller::fCreateItemControl(Item &item, QWidget *panel, int top)
{
    const int behoof = item.Behoof;
    QWidget *control = nullptr;
    const auto changed = [this] { pRecompute(); };
    if (item.Kind == Option) {
        auto *box = new QCheckBox(item.Title, panel);
        box->setObjectName(QStringLiteral("CheckBox_%1").arg(item.ID));
        box->setGeometry(10, top, 170, 22);
        connect(box, &QCheckBox::toggled, this, changed);
        control = box;
    } else if (item.Kind == Coding || item.Kind == Score) {
        auto *combo = new QComboBox(panel);
        combo->setObjectName(QStringLiteral("DBLookupComboBox_%1").arg(item.ID));
        pFillChoices(item, combo);
        combo->setGeometry(item.Kind == Score ? 10 : 30, top, item.Kind == Score ? 170 : 150, 24);
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
        control = combo;
    } else if (item.Kind == Picture) {
        auto *image = new QLabel(panel);
        image->setObjectName(QStringLiteral("Image_%1").arg(item.ID));
        image->setGeometry(30, top, 150, 26);
        image->setScaledContents(true);
        image->setFrameShape(QFrame::Box);
        auto *button = new QToolButton(panel);
        button->setObjectName(QStringLiteral("P%1").arg(behoof));
        button->setText(QStringLiteral("..."));
        button->setGeometry(8, top + 3, 20, 20);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, behoof] {
            const QString file = fOpenFileDialog(
                this, QString(), QStringLiteral("Images|*.bmp;*.jpg;*.jpeg;*.png"), QString());
            if (file.isEmpty()) return;
            const QImage picture(file);
            if (picture.isNull()) return pMsgError(QStringLiteral("فايل انتخابي تصوير نيست."));
            pSetPicture(behoof, picture);
        });
        control = image;
    } else {
        auto *edit = new TMyEdit(panel);
        const int width = item.Kind == Date ? 78 : 170;
        edit->setObjectName(QStringLiteral("%1_%2")
                                .arg(item.Kind == Date   ? QStringLiteral("MyEditDate")
                                     : item.Kind == Text ? QStringLiteral("MyMemo")
                                                         : QStringLiteral("MyEdit"))
                                .arg(item.ID));
        edit->setGeometry(10 - width + 170, top, width, 24);
        if (item.Kind == Date) {
            edit->SetEditMode(edShamsiDate);
            edit->SetDateMode(dmYear4Digit);
            edit->setMaxLength(10);
        } else if (fIsNumber(item.Kind)) {
            edit->SetEditMode(edDigit);
        }
        connect(edit, &QLineEdit::textChanged, this, changed);
        control = edit;
    }
    control->setToolTip(QStringLiteral("P%1").arg(behoof));
    if (item.Kind != Option) {
        auto *label = new QLabel(item.Title, panel);
        label->setObjectName(QStringLiteral("Label_") + control->objectName());
        label->setGeometry(190, top, 122, 22);
        if (item.LeadToFiat) {
            label->setStyleSheet(QStringLiteral("color: red"));
            label->setToolTip(QStringLiteral("عامل حکمی"));
        }
        if (item.Mandatory) {
            auto *star = new QLabel(QStringLiteral("*"), panel);
            star->setObjectName(QStringLiteral("LabelStar_") + control->objectName());
            star->setGeometry(184, top, 6, 22);
            star->setStyleSheet(QStringLiteral("color: red"));
            star->setToolTip(QStringLiteral("مقدار ") + item.Title + QStringLiteral(" باید مشخص گردد "));
        }
    }
    return control;
}

QWidget *TFrame_Fee_FormCaller::fControl(int behoof) const
{
    for (const Item &item : Items)
        if (item.Behoof == behoof) return item.Control;
    return nullptr;
}

int TFrame_Fee_FormCaller::fCurrentRecord() const
{
    const int row = MyDBGrid_ListCoding->currentRow();
    return row >= 0 && row < vRecords.size() ? vRecords[row] : 0;
}

void TFrame_Fee_FormCaller::pFillChoices(const Item &item, QComboBox *combo)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QString(), QString());
    try {
        for (const auto &[key, title] : fFeeItemChoices(item.Linked, item.Kind == Score, LocalRefRecNo))
            combo->addItem(title, key.toString());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TFrame_Fee_FormCaller::pSetPerson(const QString &personCode)
{
    if (isStandalone) return;
    LocalRefRecNo = personCode;
    // A list of the person's records of another form follows the person.
    for (const Item &item : std::as_const(Items))
        if (auto *combo = qobject_cast<QComboBox *>(item.Control)) pFillChoices(item, combo);
    vRecords.clear();
    pReadRecords();
    pLock(false);
}

void TFrame_Fee_FormCaller::pReadRecords(int select)
{
    const int keep = select ? select : fCurrentRecord();
    vRecords.clear();
    QHash<int, QHash<int, QString>> cells;
    try {
        for (const FeeFormCell &cell : fFeeFormCells(RefForm, LocalRefRecNo)) {
            if (!cells.contains(cell.group)) vRecords.append(cell.group);
            cells[cell.group].insert(cell.behoof, cell.text);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    const QSignalBlocker blocker(MyDBGrid_ListCoding);
    MyDBGrid_ListCoding->setRowCount(int(vRecords.size()));
    for (int r = 0; r < vRecords.size(); ++r) {
        for (int c = 0; c < Items.size(); ++c) {
            QString text = cells[vRecords[r]].value(Items[c].Behoof);
            if (Items[c].Kind == Date && text.trimmed() == u"/  /") text.clear(); // the empty date
            auto *cell = new QTableWidgetItem(Items[c].Kind == Option ? QString() : text);
            if (Items[c].Kind == Option) cell->setCheckState(text == u"1" ? Qt::Checked : Qt::Unchecked);
            MyDBGrid_ListCoding->setItem(r, c, cell);
        }
    }
    const int row = std::max<int>(0, int(vRecords.indexOf(keep)));
    if (!vRecords.isEmpty()) MyDBGrid_ListCoding->setCurrentCell(row, 0);
    Label_Records->setText(QStringLiteral("تعداد رکورد: %1").arg(vRecords.size()));
    pFetch();
}

void TFrame_Fee_FormCaller::pClear()
{
    for (Item &item : Items)
        pShowValue(item, QString());
}

void TFrame_Fee_FormCaller::pShowValue(Item &item, const QString &value)
{
    if (!item.Control) return;
    const QSignalBlocker blocker(item.Control);
    if (auto *box = qobject_cast<QCheckBox *>(item.Control)) {
        box->setChecked(value == u"1");
    } else if (auto *combo = qobject_cast<QComboBox *>(item.Control)) {
        combo->setCurrentIndex(std::max(0, combo->findData(value.trimmed())));
    } else if (auto *image = qobject_cast<QLabel *>(item.Control)) {
        const auto bytes = value.isEmpty() ? std::nullopt : FeeFormPacking::fDecompressFromBase64(value);
        item.Picture = bytes ? *bytes : QByteArray();
        QImage picture;
        if (bytes) picture.loadFromData(*bytes, "BMP");
        image->setPixmap(QPixmap::fromImage(picture));
    } else if (auto *edit = qobject_cast<TMyEdit *>(item.Control)) {
        edit->setText(value == EmptyDate ? QString() : value);
    }
}

QString TFrame_Fee_FormCaller::fControlValue(const Item &item) const
{
    if (auto *box = qobject_cast<QCheckBox *>(item.Control))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *combo = qobject_cast<QComboBox *>(item.Control)) return combo->currentData().toString();
    if (qobject_cast<QLabel *>(item.Control))
        return item.Picture.isEmpty() ? QString() : FeeFormPacking::fCompressToBase64(item.Picture);
    if (auto *edit = qobject_cast<TMyEdit *>(item.Control)) {
        const QString text = edit->text().trimmed();
        if (item.Kind == Date && (text.isEmpty() || text == u"/  /")) return EmptyDate;
        return text;
    }
    return QString();
}

void TFrame_Fee_FormCaller::pSetPicture(int behoof, const QImage &image)
{
    for (Item &item : Items) {
        if (item.Behoof != behoof || item.Kind != Picture) continue;
        // Any picture chosen is kept as the bitmap the stored form holds.
        pShowValue(item, FeeFormPacking::fCompressToBase64(FeeFormPacking::fBitmapBytes(image)));
    }
}

void TFrame_Fee_FormCaller::pFetch()
{
    QHash<int, QString> values;
    const int group = fCurrentRecord();
    vVersion = QVariant();
    if (group) {
        try {
            vVersion = fFeeFormRecordVersion(group);
            values = fFeeFormRecordValues(RefForm, group);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    for (Item &item : Items)
        pShowValue(item, values.value(item.Behoof));
}

QHash<int, QString> TFrame_Fee_FormCaller::fComputedValues(const QList<std::pair<int, QStringList>> &formulas,
                                                           QHash<int, QString> values, const QSet<int> &dates,
                                                           const DayCount &days)
{
    QHash<int, QString> computed;
    QHash<QString, QStringList> used;
    // A date item less a date item stands for the days between them, an operand of its own.
    QList<std::pair<int, int>> spans; // (later date, earlier date) of each such operand
    const auto dateItem = [&](const QString &token) {
        const QString t = token.trimmed();
        bool ok = false;
        const int code = t.startsWith(u"@P") ? t.mid(2).toInt(&ok) : 0;
        return ok && dates.contains(code) ? code : 0;
    };
    std::vector<std::pair<int, formula::Formula>> parsed;
    for (const auto &[behoof, given] : formulas) {
        QStringList tokens = given;
        QStringList spanNames;
        if (days)
            for (int i = 0; i + 2 < tokens.size(); ++i) {
                const int later = dateItem(tokens[i]), earlier = dateItem(tokens[i + 2]);
                if (!later || !earlier || tokens[i + 1].trimmed() != u"-") continue;
                spanNames << tokens[i].trimmed() << tokens[i + 2].trimmed();
                tokens[i] = QStringLiteral("@PD%1").arg(spans.size());
                tokens.remove(i + 1, 2);
                spans.append({later, earlier});
            }
        if (tokens.isEmpty()) continue;
        auto f = formula::Formula::parseTokens(tokens, formula::TokenReading::salary());
        if (!f) continue;
        used.insert(QStringLiteral("@P%1").arg(behoof), f->names() + spanNames);
        parsed.emplace_back(behoof, std::move(*f));
    }
    if (!formula::findCycle(used).isEmpty()) return computed;
    // Each pass may feed the next computed item; the passes are bounded by their number.
    for (size_t pass = 0; pass < parsed.size(); ++pass) {
        for (const auto &[behoof, f] : parsed) {
            ControlValues operands;
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                operands.texts.insert(QStringLiteral("@P%1").arg(it.key()), it.value());
            for (int i = 0; i < spans.size(); ++i)
                operands.texts.insert(QStringLiteral("@PD%1").arg(i),
                                      days(values.value(spans[i].second), values.value(spans[i].first)));
            const auto result = f.evaluate(operands);
            values[behoof] = computed[behoof] = result ? result->toDecimal().toString() : QString();
        }
    }
    return computed;
}

// Computed items follow the controls they name, in the salary evaluator's reading; a list that does not
// read, or a ring of items through their formulas, computes nothing. A running score named by a formula
// counts the person's other records up to the base date shown.
void TFrame_Fee_FormCaller::pRecompute()
{
    if (!vEditing || vRecomputing) return;
    vRecomputing = true;
    QList<std::pair<int, QStringList>> formulas;
    QHash<int, QString> values;
    QSet<int> dates;
    QString coding;
    for (const Item &item : Items) {
        values.insert(item.Behoof, fControlValue(item));
        if (!item.Formula.isEmpty()) formulas.append({item.Behoof, item.Formula});
        if (item.Kind == Date) dates.insert(item.Behoof);
        // The record's file coding, as the server groups the records by it.
        if (item.Kind == Coding && item.FileItem && coding.isEmpty()) coding = fControlValue(item);
    }
    const QString baseDate = values.value(vBaseDateItem).trimmed();
    QSet<QString> named;
    for (const auto &[behoof, tokens] : formulas)
        for (const QString &t : tokens)
            named.insert(t.trimmed());
    try {
        for (const Item &item : Items) {
            if (!item.Aggregate || !named.contains(QStringLiteral("@P%1").arg(item.Behoof))) continue;
            values[item.Behoof] =
                fValidSolarDate(baseDate)
                    ? fFeeFormAggregateCount(RefForm, LocalRefRecNo, item.Behoof, baseDate,
                                             vNew ? QVariant() : QVariant(fCurrentRecord()), coding)
                    : QStringLiteral("0");
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    // Days between two dates go by the work calendar of the person's employment type today.
    const DayCount days = [this](const QString &from, const QString &to) {
        if (!fValidSolarDate(from) || !fValidSolarDate(to)) return QStringLiteral("0");
        int employee = 0;
        try {
            employee = fFeePersonEmployeeToday(LocalRefRecNo);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return QStringLiteral("0");
        }
        if (!employee) {
            if (!vNoEmployeeTold)
                pMsgError(QStringLiteral("لطفاً جهت محاسبه فرمول با استفاده از این تاریخ مقدار نوع استخدام "
                                         "پرسنل را تعیین نمایید"));
            vNoEmployeeTold = true;
            return QStringLiteral("0");
        }
        return QString::number(fDayCount(from, to, true, employee));
    };
    const QHash<int, QString> computed = fComputedValues(formulas, values, dates, days);
    for (Item &item : Items)
        if (computed.contains(item.Behoof)) pShowValue(item, computed.value(item.Behoof));
    vRecomputing = false;
}

void TFrame_Fee_FormCaller::pLock(bool editing)
{
    vEditing = editing;
    vNoEmployeeTold = false;
    const bool built = !Items.isEmpty();
    AclNew->setEnabled(built && !editing);
    AclEdit->setEnabled(built && !editing && fCurrentRecord());
    AclDelete->setEnabled(built && !editing && fCurrentRecord());
    AclOk->setEnabled(editing);
    AclUndo->setEnabled(editing);
    MyDBGrid_ListCoding->setEnabled(!editing);
    for (const Item &item : Items) {
        if (!item.Control) continue;
        item.Control->setEnabled(editing && item.Formula.isEmpty());
        if (auto *panel = item.Control->parentWidget())
            if (auto *button = panel->findChild<QToolButton *>(QStringLiteral("P%1").arg(item.Behoof)))
                button->setEnabled(editing);
    }
}

void TFrame_Fee_FormCaller::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("اضافه"), RightFormRecordNew)) return;
    vNew = true;
    pClear();
    pLock(true);
    for (const Item &item : Items)
        if (item.Control && item.Control->isEnabled()) {
            item.Control->setFocus();
            break;
        }
}

// A record in use is told and neither edited nor deleted (the server refuses the same).
bool TFrame_Fee_FormCaller::fInUse()
{
    try {
        const QString use = fFeeFormRecordUse(RefForm, LocalRefRecNo, fCurrentRecord());
        if (use.isEmpty()) return false;
        pMsgError(use);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    return true;
}

void TFrame_Fee_FormCaller::AclEditExecute()
{
    if (!fCurrentRecord() || fAccessDenied(QStringLiteral("ويرايش"), RightFormRecordEdit) || fInUse()) return;
    vNew = false;
    pLock(true);
    // A work period that a decree stands on opens only its end and its note (the server holds it so).
    if (LocalRefRecNo.isEmpty()) return;
    const FeeWorkPeriodLock lock = fFeeWorkPeriodLock(RefForm, LocalRefRecNo, fCurrentRecord());
    if (!lock.locked) return;
    for (const Item &item : Items)
        if (item.Control && item.Behoof != lock.endItem && item.Behoof != lock.noteItem)
            item.Control->setEnabled(false);
}

// The person's first start of work, and the insurance form's end of work as this record gives it.
struct FormCallerDates
{
    QString baseDate, firstStart, end;
    bool insuranceForm = false;
};

static FormCallerDates
fFormCallerDates(int form, const QString &person, const QList<TFrame_Fee_FormCaller::Item> &items,
                 const std::function<QString(const TFrame_Fee_FormCaller::Item &)> &value)
{
    FormCallerDates dates;
    const FeeFormDateItems read = fFeeFormDateItems(form, person);
    if (!read.found) return dates;
    dates.insuranceForm = read.insuranceForm;
    dates.firstStart = read.firstStart;
    for (const TFrame_Fee_FormCaller::Item &item : items) {
        if (item.Behoof == read.baseDateItem) dates.baseDate = value(item).trimmed();
        if (dates.insuranceForm && item.Behoof == read.endItem) dates.end = value(item).trimmed();
    }
    if (dates.end == QStringLiteral("/  /")) dates.end.clear();
    return dates;
}

void TFrame_Fee_FormCaller::AclUndoExecute()
{
    pLock(false);
    pFetch();
}

bool TFrame_Fee_FormCaller::AclOkExecute()
{
    if (!vEditing) return true;
    // What a user must give is asked here first; the server holds the same rules for every writer.
    for (const Item &item : Items) {
        if (!item.Mandatory || !item.Control || item.Kind == Option || item.Kind == Picture) continue;
        const QString value = fControlValue(item);
        if (value.isEmpty() || value == EmptyDate) {
            pMsgEnter(item.Title);
            item.Control->setFocus();
            return false;
        }
    }
    const FormCallerDates dates =
        LocalRefRecNo.isEmpty() ? FormCallerDates()
                                : fFormCallerDates(RefForm, LocalRefRecNo, Items,
                                                   [this](const Item &item) { return fControlValue(item); });
    if (!dates.firstStart.isEmpty() && !dates.baseDate.isEmpty() && dates.baseDate < dates.firstStart &&
        fMsgYesNo(QStringLiteral("تاریخ اجرا قبل از تاریخ شروع بکار می باشد. (شروع بکار : ") +
                  dates.firstStart + QStringLiteral(")") + u'\n' +
                  QStringLiteral("آیا مایل به ثبت این ردیف می باشید؟")) != mrYes)
        return false;
    QJsonObject values;
    for (const Item &item : Items)
        if (item.Control) values.insert(QString::number(item.Behoof), fControlValue(item));
    const QVariant group = vNew ? QVariant() : QVariant(fCurrentRecord());
    try {
        const int saved =
            fFeeSaveFormRecord(RefForm, LocalRefRecNo, group,
                               QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)),
                               vNew ? QVariant() : vVersion);
        pLock(false);
        pReadRecords(saved);
        // The end of work became the latest decree's validity date on the server.
        if (dates.insuranceForm && !dates.end.isEmpty())
            if (const QString executed = fFeeLatestFiatExecuteDate(LocalRefRecNo); !executed.isEmpty())
                pMsgInfo(QStringLiteral("تغییرات انجام شده منجر به صدور حکم می شود") +
                         QStringLiteral("\n\n") + QStringLiteral("تاریخ اجرای آخرین حکم : ") + executed +
                         QStringLiteral("\n\n") + QStringLiteral("تاریخ اجرای این تغییر : ") +
                         dates.baseDate);
        pBalloonStatus(vNew ? 1 : 2);
        return true;
    } catch (const SqlError &e) {
        // Changed elsewhere since its values were read: the user may have the record read again.
        if (fRefusedReadAgain(e)) {
            pLock(false);
            pReadRecords(group.toInt());
        }
        return false;
    }
}

void TFrame_Fee_FormCaller::AclDeleteExecute()
{
    const int group = fCurrentRecord();
    if (!group || fAccessDenied(QStringLiteral("حذف"), RightFormRecordDelete) || fInUse()) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pFeeDeleteFormRecord(RefForm, LocalRefRecNo, group);
        pReadRecords();
        pLock(false);
        pBalloonStatus(8);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

TForm_Main_FormsCaller::TForm_Main_FormsCaller(const QString &personCode, int form, QWidget *parent,
                                               DataSet *persons)
    : QDialog(parent), ReferedADO(persons), vPerson(personCode)
{
    setObjectName(QStringLiteral("TForm_Main_FormsCaller"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    QList<std::pair<int, QString>> forms;
    try {
        for (const auto &[id, title] : fFeePersonnelForms(form))
            forms.append({id.toInt(), title});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    setWindowTitle(form && !forms.isEmpty() ? QStringLiteral(" ورود اطلاعات ") + forms.first().second
                                            : QStringLiteral("داده هاي فرآيندي"));
    // The pages' tabs show for one form or by the setting; else a navigation list «سوابق» switches them.
    int showType = 0;
    try {
        showType = fFeeDocShowType();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    NavBar = new QListWidget(this);
    NavBar->setObjectName(QStringLiteral("NavBar"));
    NavBar->setMaximumWidth(220);
    NavBar->addItem(QStringLiteral("سوابق"));
    NavBar->item(0)->setFlags(Qt::NoItemFlags);
    for (const auto &[id, title] : forms) {
        auto *frame = new TFrame_Fee_FormCaller(id, personCode, PageControl);
        Frames.append(frame);
        PageControl->addTab(frame, title);
        auto *item = new QListWidgetItem(title, NavBar);
        item->setData(Qt::UserRole, id);
    }
    const bool tabs = showType == 1 || form != 0;
    PageControl->tabBar()->setVisible(tabs);
    NavBar->setVisible(!tabs);
    connect(NavBar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row > 0) PageControl->setCurrentIndex(row - 1);
    });
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int index) { NavBar->setCurrentRow(index + 1); });
    if (!Frames.isEmpty()) NavBar->setCurrentRow(1);

    // The person's card, with the previous and the next person of the caller's list.
    Panel_Person = new QWidget(this);
    Panel_Person->setObjectName(QStringLiteral("Panel_Person"));
    PicturePersonel = new QLabel(Panel_Person);
    PicturePersonel->setObjectName(QStringLiteral("PicturePersonel"));
    PicturePersonel->setFixedSize(72, 90);
    PicturePersonel->setFrameShape(QFrame::Box);
    PicturePersonel->setScaledContents(true);
    Label_PersonelCode = new QLabel(Panel_Person);
    Label_PersonelCode->setObjectName(QStringLiteral("Label_PersonelCode"));
    Label_Name = new QLabel(Panel_Person);
    Label_Name->setObjectName(QStringLiteral("Label_Name"));
    AclBack = new QAction(QStringLiteral("پرسنل قبلی"), this);
    AclBack->setObjectName(QStringLiteral("AclBack"));
    AclNext = new QAction(QStringLiteral("پرسنل بعدی"), this);
    AclNext->setObjectName(QStringLiteral("AclNext"));
    connect(AclBack, &QAction::triggered, this, [this] { pMovePerson(-1); });
    connect(AclNext, &QAction::triggered, this, [this] { pMovePerson(1); });
    auto *moves = new QToolBar(Panel_Person);
    moves->setObjectName(QStringLiteral("ToolBar_Persons"));
    moves->addActions({AclBack, AclNext});
    moves->setVisible(ReferedADO != nullptr);
    auto *texts = new QFormLayout;
    texts->addRow(QStringLiteral("کد پرسنلي:"), Label_PersonelCode);
    texts->addRow(QStringLiteral("نــــــــام:"), Label_Name);
    auto *card = new QHBoxLayout(Panel_Person);
    card->addWidget(PicturePersonel);
    card->addLayout(texts);
    card->addStretch();
    card->addWidget(moves);
    Panel_Person->setVisible(!personCode.isEmpty() && personCode != QLatin1String("%%"));
    pShowCard();

    auto *pages = new QHBoxLayout;
    pages->addWidget(NavBar);
    pages->addWidget(PageControl, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel_Person);
    layout->addLayout(pages, 1);
    resize(1100, 640);
}

void TForm_Main_FormsCaller::pShowCard()
{
    if (Panel_Person->isHidden()) return;
    FeeFormPerson person;
    try {
        person = fFeeFormPerson(vPerson);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Label_PersonelCode->setText(vPerson);
    Label_Name->setText(person.name + u' ' + person.family);
    QPixmap picture;
    if (!person.picture.isEmpty() && picture.loadFromData(person.picture))
        PicturePersonel->setPixmap(picture);
    else
        PicturePersonel->clear();
}

bool TForm_Main_FormsCaller::fRecordsLeft()
{
    for (TFrame_Fee_FormCaller *frame : std::as_const(Frames)) {
        if (!frame->fEditing()) continue;
        const int answer = fMsgSave();
        if (answer == mrCancel) return false;
        if (answer == mrYes && !frame->AclOkExecute()) return false;
        if (answer != mrYes) frame->AclUndoExecute();
    }
    return true;
}

void TForm_Main_FormsCaller::pMovePerson(int step)
{
    if (!ReferedADO || ReferedADO->isEmpty() || !fRecordsLeft()) return;
    // At either end of the list the person stays and the pages are read again.
    if (step < 0)
        ReferedADO->prior();
    else
        ReferedADO->next();
    vPerson = ReferedADO->value(QStringLiteral("PersonelCode")).toString();
    pShowCard();
    for (TFrame_Fee_FormCaller *frame : std::as_const(Frames))
        frame->pSetPerson(vPerson);
}

// Leaving with a record being entered offers to save it first.
void TForm_Main_FormsCaller::reject()
{
    if (fRecordsLeft()) QDialog::reject();
}

void TForm_Main_FormsCaller::ShowForm(QWidget *owner, const QString &personCode, int form, DataSet *persons)
{
    if (fAccessDenied(QStringLiteral("سوابق پرسنلي"), RightFormRecordsView)) return;
    TForm_Main_FormsCaller window(personCode, form, owner, persons);
    // Without a form there is nothing to enter: say what is missing and where it is made, not an empty pane.
    if (window.Frames.isEmpty()) {
        pMsgInfo(NoFormsMessage);
        return;
    }
    // One form without items has told so already and is not shown.
    if (form != 0 && window.Frames.size() == 1 && window.Frames.first()->Items.isEmpty()) return;
    window.exec();
}
