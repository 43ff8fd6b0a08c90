#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "session/SchemaPatchRunner.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_DefineAccessUser.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Administrator = 1;
constexpr int Loans = 17; // the module whose catalogue the tests own

QString rightsOf(int userId, int company = 1)
{
    return fValue(QStringLiteral("SELECT string_agg(StateIndex::text, ',' ORDER BY StateIndex) "
                                 "FROM Tbl_Main_DefineAccessUser WHERE Company = ? AND UserID = ?"),
                  {company, userId});
}

// The right numbers that the code of base/ and main/ checks, read from its sources: the argument that
// carries the right in every call of the checks and menu makers below, and the tables of rights that some
// of them are handed. A right that cannot be read is reported, never passed over.
namespace CheckedRights {
struct Scan
{
    QMap<int, QStringList> rights; // right -> where it is checked ("main/session/x.cpp:12")
    QStringList problems;
};

// Functions whose argument at that position is a right (0 none, -1 always shown).
const std::pair<const char *, int> RightArguments[] = {
    {"fAccessDenied", 1},  {"fHolds", 0},           {"fDenied", 0},          {"fModalItem", 2},
    {"fSingleItem", 2},    {"fFreshItem", 2},       {"fClassDialogItem", 2}, {"fActionItem", 2},
    {"fCallItem", 2},      {"addGroup", 2},         {"addLink", 2},          {"fGroup", 2},
    {"fLockedItem", 2},    {"fVoucherFormItem", 2}, {"fKindChooserItem", 2}, {"fDocumentFormItem", 2},
    {"pSetRight", 1},      {"fChartGroup", 1},      {"fChartGroup", 2},      {"fPostingRights", 0},
    {"fPostingRights", 1}, {"fPostingDenied", 1}};

// Arguments that hand on a right read elsewhere: a function's own parameter (its calls are read), a menu
// entry's tag (read where the entry is made; group tags come from the modules' menus, which base/ and
// main/ do not write), or a field of a table of the same file (the table is read).
struct Forwarded
{
    const char *file;
    const char *function;
    const char *expression;
    const char *table = nullptr;
    int field = 0;
};
const Forwarded ForwardedRights[] = {
    {"main/shell/Unit_Main_Main.cpp", "fAccessDenied", "tag"},
    {"base/forms/FormBase.cpp", "fAccessDenied", "r.right"},
    {"main/session/Unit_Rpt_CatalogTables.cpp", "fAccessDenied", "right"},
    {"base/forms/Unit_MultiList.cpp", "fAccessDenied", "vAddRight"},
    {"base/forms/Unit_MultiList.cpp", "fAccessDenied", "addRight"},
    {"main/shell/Unit_Main_Main.cpp", "fHolds", "group->Tag"},
    {"main/shell/Unit_Main_Main.cpp", "fHolds", "item->Tag"},
    {"main/shell/Unit_Main_MenuFrame.cpp", "addGroup", "groupItems.tag"},
    {"main/shell/Unit_Main_MenuFrame.cpp", "addLink", "item.tag"},
    {"main/shell/Unit_Main_MenuFrame.cpp", "fAccessDenied", "item.tag"},
    {"main/shell/Unit_Main_MenuFrame.cpp", "fCallItem", "tag"},
    {"main/shell/Unit_Main.cpp", "fAccessDenied", "entry.right", "AdministrationEntries", 2},
    {"accounting/chart/Unit_Acc_SelectFormal.cpp", "fAccessDenied", "add->right", "AddForms", 2},
    {"main/shell/Unit_Main_Main.cpp", "fHolds", "right", "rights", 1},
    {"main/shell/menus/Menus.cpp", "fSingleItem", "costCenterRight"},
    {"main/shell/menus/Menus.cpp", "fSingleItem", "projectRight"},
    // The detail-kind windows name their rights in their texts, read where the texts are made.
    {"accounting/chart/Unit_Acc_DetailKindForm.cpp", "pSetRight", "texts.rightNew"},
    {"accounting/chart/Unit_Acc_DetailKindForm.cpp", "pSetRight", "texts.rightEdit"},
    {"accounting/chart/Unit_Acc_DetailKindForm.cpp", "pSetRight", "texts.rightDelete"},
    {"accounting/chart/Unit_Acc_DetailKindForm.cpp", "fAccessDenied", "vTexts.rightActive"},
    // The shared posting checks the rights each module configures (fPostingRights, read where it is called).
    {"accounting/posting/Unit_Acc_PostingRun.cpp", "fAccessDenied", "right"},
    {"accounting/posting/Unit_Acc_PostingRun.cpp", "fPostingDenied", "right"},
    {"accounting/posting/Unit_Acc_PostingWindow.cpp", "fPostingDenied", "vModule.Rights.Issue"},
    // The species window takes its rights from its ledger's book (451 to 453 in both the ledgers').
    {"accounting/vouchers/Unit_Acc_DefineDocumentSpecies.cpp", "pSetRight", "vBook.RightNew"},
    {"accounting/vouchers/Unit_Acc_DefineDocumentSpecies.cpp", "pSetRight", "vBook.RightEdit"},
    {"accounting/vouchers/Unit_Acc_DefineDocumentSpecies.cpp", "pSetRight", "vBook.RightDelete"},
    // The shared voucher window takes its rights from its ledger (VoucherLedger::Rights: the accounting
    // ledger's 455 to 458 unless a ledger names its own where it is made).
    {"accounting/vouchers/Unit_Acc_VoucherWindow.cpp", "pSetRight", "ledger.Rights.New"},
    {"accounting/vouchers/Unit_Acc_VoucherWindow.cpp", "pSetRight", "ledger.Rights.Edit"},
    {"accounting/vouchers/Unit_Acc_VoucherWindow.cpp", "pSetRight", "ledger.Rights.Delete"},
    {"accounting/vouchers/Unit_Acc_VoucherWindow.cpp", "fAccessDenied", "ledger.Rights.Copy"},
    {"accounting/vouchers/Unit_Acc_VoucherWindow.cpp", "fAccessDenied", "right"}};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The position of the quote that closes the literal opening at `at`; `at` itself for a digit separator.
qsizetype fLiteralEnd(const QString &code, qsizetype at)
{
    const QChar quote = code.at(at);
    if (quote == u'\'' && at > 0 && at + 1 < code.size() && code.at(at - 1).isLetterOrNumber() &&
        code.at(at + 1).isLetterOrNumber())
        return at;
    if (quote == u'"' && at > 0 && code.at(at - 1) == u'R') {
        const qsizetype open = code.indexOf(u'(', at);
        const QString close = u')' + code.mid(at + 1, open - at - 1) + u'"';
        const qsizetype end = code.indexOf(close, open);
        return end < 0 ? code.size() - 1 : end + close.size() - 1;
    }
    for (qsizetype i = at + 1; i < code.size(); ++i) {
        if (code.at(i) == u'\\')
            ++i;
        else if (code.at(i) == quote)
            return i;
    }
    return code.size() - 1;
}

// The text with its comments blanked out, line breaks kept so that line numbers stay.
QString fCode(QString code)
{
    for (qsizetype i = 0; i + 1 < code.size(); ++i) {
        if (code.at(i) == u'"' || code.at(i) == u'\'') {
            i = fLiteralEnd(code, i);
            continue;
        }
        if (code.at(i) != u'/' || (code.at(i + 1) != u'/' && code.at(i + 1) != u'*')) continue;
        const bool line = code.at(i + 1) == u'/';
        qsizetype end = line ? code.indexOf(u'\n', i) : code.indexOf(QLatin1String("*/"), i + 2);
        end = end < 0 ? code.size() : (line ? end : end + 2);
        for (; i < end; ++i)
            if (code.at(i) != u'\n') code[i] = u' ';
        --i;
    }
    return code;
}

// The top-level items of the list bracketed from `open` ("(" or "{"), trimmed.
QStringList fItems(const QString &code, qsizetype open)
{
    QStringList items;
    int depth = 0;
    qsizetype from = open + 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"' || c == u'\'') {
            i = fLiteralEnd(code, i);
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if ((c == u',' && depth == 1) || ((c == u')' || c == u'}' || c == u']') && --depth == 0)) {
            items << code.mid(from, i - from).trimmed();
            from = i + 1;
            if (depth == 0) break;
        }
    }
    if (items.size() == 1 && items.first().isEmpty()) items.clear();
    return items;
}

// Whether the name starting at `at` is called there, rather than declared or defined.
bool fIsCall(const QString &code, qsizetype at)
{
    qsizetype i = at;
    while (i > 0 && (isWordChar(code.at(i - 1)) || code.at(i - 1) == u':'))
        --i;
    while (i > 0 && code.at(i - 1).isSpace())
        --i;
    if (i == 0) return false;
    const QChar before = code.at(i - 1);
    const QChar twoBefore = i > 1 ? code.at(i - 2) : QChar();
    if (before == u'.' || (before == u'>' && twoBefore == u'-') || (before == u'&' && twoBefore == u'&'))
        return true;
    if (before == u'*' || before == u'&' || before == u'>') return false; // after a type
    if (!isWordChar(before)) return true;
    qsizetype word = i - 1;
    while (word > 0 && isWordChar(code.at(word - 1)))
        --word;
    return code.mid(word, i - word) == QLatin1String("return");
}

class Reader
{
public:
    explicit Reader(const QString &root)
    {
        QStringList files;
        for (const char *folder : {"base", "main", "accounting"}) {
            QDirIterator it(root + u'/' + QLatin1String(folder),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next().mid(root.size() + 1);
        }
        files.sort();
        static const QRegularExpression constant(
            QStringLiteral(R"(\bconstexpr\s+int\s+(\w+)\s*=\s*(-?\d+)\s*;)"));
        for (const QString &file : std::as_const(files)) {
            QFile source(root + u'/' + file);
            if (!source.open(QIODevice::ReadOnly)) {
                scan.problems << file + QStringLiteral(": cannot be read");
                continue;
            }
            vCode.insert(file, fCode(QString::fromUtf8(source.readAll())));
            for (const auto &m : constant.globalMatch(vCode.value(file))) {
                const int value = m.captured(2).toInt();
                if (vConstants.contains(m.captured(1)) && vConstants.value(m.captured(1)) != value)
                    vAmbiguous << m.captured(1);
                vConstants.insert(m.captured(1), value);
            }
        }
        if (files.isEmpty()) scan.problems << root + QStringLiteral(": no sources found");
        for (auto it = vCode.cbegin(); it != vCode.cend(); ++it) {
            pReadCalls(it.key(), it.value());
            pReadDetailKindTexts(it.key(), it.value());
        }
        for (const Forwarded &forwarded : ForwardedRights)
            if (!vForwardedSeen.contains(&forwarded))
                scan.problems << QStringLiteral("%1: no %2(... %3 ...) any more; update ForwardedRights")
                                     .arg(QLatin1String(forwarded.file), QLatin1String(forwarded.function),
                                          QLatin1String(forwarded.expression));
        if (scan.rights.isEmpty())
            scan.problems << QStringLiteral("no right found: the reader no longer fits the code");
    }

    Scan scan;

private:
    static QString fWhere(const QString &file, const QString &code, qsizetype at)
    {
        return QStringLiteral("%1:%2").arg(file).arg(code.left(at).count(u'\n') + 1);
    }

    void pTake(const QString &where, const QString &expression)
    {
        // A menu shared by two modules picks its right by a condition: both are checked.
        static const QRegularExpression choice(QStringLiteral(R"(^[^?]+\?\s*(-?\d+)\s*:\s*(-?\d+)$)"));
        if (const QRegularExpressionMatch m = choice.match(expression); m.hasMatch()) {
            pTake(where, m.captured(1));
            pTake(where, m.captured(2));
            return;
        }
        bool number = false;
        int right = expression.toInt(&number);
        const QString name = expression.section(QLatin1String("::"), -1);
        if (!number && vConstants.contains(name) && !vAmbiguous.contains(name)) {
            number = true;
            right = vConstants.value(name);
        }
        if (!number)
            scan.problems << QStringLiteral("%1: cannot tell which right \"%2\" is").arg(where, expression);
        else if (right > 0)
            scan.rights[right] << where;
    }

    void pReadTable(const QString &file, const QString &code, const Forwarded &forwarded)
    {
        const QRegularExpression start(
            QStringLiteral(R"(\b%1\s*\[\s*\]\s*=\s*\{)").arg(QLatin1String(forwarded.table)));
        const QRegularExpressionMatch m = start.match(code);
        const QString where = fWhere(file, code, m.capturedStart()) +
                              QStringLiteral(" (%1)").arg(QLatin1String(forwarded.table));
        if (!m.hasMatch()) {
            scan.problems << file +
                                 QStringLiteral(": table %1 not found").arg(QLatin1String(forwarded.table));
            return;
        }
        for (const QString &row : fItems(code, m.capturedEnd() - 1)) {
            if (row.isEmpty()) continue; // after a trailing comma
            const QStringList fields = row.startsWith(u'{') ? fItems(row, 0) : QStringList();
            if (fields.size() <= forwarded.field)
                scan.problems << QStringLiteral("%1: cannot read the row %2").arg(where, row);
            else
                pTake(where, fields.at(forwarded.field));
        }
    }

    void pReadCalls(const QString &file, const QString &code)
    {
        for (const auto &[function, index] : RightArguments) {
            const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(QLatin1String(function)));
            for (const auto &m : call.globalMatch(code)) {
                if (!fIsCall(code, m.capturedStart())) continue;
                const QString where = fWhere(file, code, m.capturedStart());
                const QStringList arguments = fItems(code, m.capturedEnd() - 1);
                if (arguments.size() <= index) {
                    scan.problems
                        << QStringLiteral("%1: %2 without its right").arg(where, QLatin1String(function));
                    continue;
                }
                const QString expression = arguments.at(index);
                const Forwarded *forwarded = nullptr;
                for (const Forwarded &f : ForwardedRights)
                    if (file == QLatin1String(f.file) &&
                        QLatin1String(function) == QLatin1String(f.function) &&
                        expression == QLatin1String(f.expression))
                        forwarded = &f;
                if (!forwarded) {
                    pTake(where, expression);
                    continue;
                }
                if (forwarded->table && !vForwardedSeen.contains(forwarded))
                    pReadTable(file, code, *forwarded);
                vForwardedSeen.insert(forwarded);
            }
        }
    }

    // The detail-kind windows give their rights in their texts (new, edit, delete, active: items 6 to 9),
    // as a variable or as the second argument of the base window's constructor.
    void pReadDetailKindTexts(const QString &file, const QString &code)
    {
        static const QRegularExpression variable(
            QStringLiteral(R"(\bTForm_Acc_DetailKind::Texts\s+\w+\s*\{)"));
        static const QRegularExpression base(QStringLiteral(R"(:\s*TForm_Acc_DetailKind\s*\()"));
        auto take = [&](const QString &where, const QStringList &items) {
            if (items.size() < 10) {
                scan.problems << QStringLiteral("%1: cannot read the rights of the texts").arg(where);
                return;
            }
            for (int i = 6; i <= 9; ++i)
                pTake(where, items.at(i));
        };
        for (const auto &m : variable.globalMatch(code))
            take(fWhere(file, code, m.capturedStart()), fItems(code, m.capturedEnd() - 1));
        for (const auto &m : base.globalMatch(code)) {
            const QStringList arguments = fItems(code, m.capturedEnd() - 1);
            if (arguments.size() > 1 && arguments.at(1).startsWith(u'{'))
                take(fWhere(file, code, m.capturedStart()), fItems(arguments.at(1), 0));
        }
    }

    QMap<QString, QString> vCode;
    QHash<QString, int> vConstants;
    QSet<QString> vAmbiguous;
    QSet<const Forwarded *> vForwardedSeen;
};
} // namespace CheckedRights
} // namespace

class tst_Rights : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    std::unique_ptr<TForm_Main_DefineAccessUser> editorFor(int userId, const QString &name)
    {
        auto form = std::make_unique<TForm_Main_DefineAccessUser>();
        form->ComboBox_System->setCurrentIndex(form->ComboBox_System->findData(Loans));
        form->pChooseUser(userId, name);
        ScriptedResponder::clear();
        return form;
    }

    // One click of the mouse on a node's tick box.
    static void clickTick(TForm_Main_DefineAccessUser *form, int recNo, bool twice = false)
    {
        QTreeWidgetItem *node = form->fNode(recNo);
        form->WWLDBTreeView1->scrollToItem(node);
        const QPoint at = form->fTickRect(node).center();
        QWidget *viewport = form->WWLDBTreeView1->viewport();
        if (twice)
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }

    // The built-in administrator of a fresh installation, made as the first start makes it, is the
    // session's user; vCompany is its company.
    int vCompany = 1;
    void pFirstAdministrator()
    {
        // The grants must come from the administrator's making alone.
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Main_DefineAccessUser")));
        QCOMPARE(fValue(QStringLiteral("SELECT Main.SP_DefineFirstAdministrator("
                                       "'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==', '$argon2id$x')")),
                 QStringLiteral("ادمين تاروانل"));
        vCompany = fValue(QStringLiteral("SELECT Company FROM Tbl_Main_DefineUser WHERE UserID = ?"),
                          {Administrator})
                       .toInt();
        Session.CompanyCode = vCompany;
        Session.UserCode = Administrator;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        // The loans module's catalogue: two forms, the first with two actions; and a right of another module.
        // Its real rows are kept aside for the check of the rights the code uses.
        QVERIFY(fRun(QStringLiteral("CREATE TABLE Tmp_LoanRights AS SELECT * FROM Main.Tbl_SystemActionForms "
                                    "WHERE RecNo IN (SELECT RecNo FROM Main.Fun_FindChilds(-17, 0))")));
        // The loan fund's posting code names one of these rights: kept aside with them.
        QVERIFY(fRun(QStringLiteral("CREATE TABLE Tmp_LoanPosting AS SELECT * FROM Acc.Tbl_PostingModules "
                                    "WHERE RightNo IN (SELECT RecNo FROM Tmp_LoanRights)")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Acc.Tbl_PostingModules WHERE RightNo IN "
                                    "(SELECT RecNo FROM Tmp_LoanRights)")));
        // and so are the twins that stand among them
        QVERIFY(fRun(QStringLiteral("CREATE TABLE Tmp_LoanTwins AS SELECT * FROM Main.Tbl_RightTwins "
                                    "WHERE Twin IN (SELECT RecNo FROM Tmp_LoanRights)")));
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Main.Tbl_RightTwins WHERE Twin IN (SELECT RecNo FROM Tmp_LoanRights)")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms WHERE RecNo IN "
                                    "(SELECT RecNo FROM Main.Fun_FindChilds(-17, 0))")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName) VALUES "
            "(95000, -17, 'وام'), (95001, 95000, 'اضافه'), (95002, 95000, 'حذف'), (95010, -17, 'گزارش'), "
            "(96000, -16, 'دیگر')")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        Session.CompanyCode = 1;
        ScriptedResponder::start();
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser, Tbl_Main_ControlUsers")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, 1), (1, 1, 11)")));
        Session.UserCode = Administrator;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        ScriptedResponder::stop();
    }

    void findChilds()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || '<' || ParentID, ' ' ORDER BY RecNo) "
                                       "FROM Main.Fun_FindChilds(-17, 0)")),
                 QStringLiteral("95000<-17 95001<95000 95002<95000 95010<-17"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Fun_FindChilds(-17, 1)")),
                 QStringLiteral("2"));
        // A loop in the catalogue ends the walk instead of running forever.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemActionForms SET acParent = 95001 WHERE RecNo = 95010")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemActionForms VALUES (95011, 95010, 'حلقه')")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemActionForms SET acParent = 95011 WHERE RecNo = 95000")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Fun_FindChilds(95000, 0)")),
                 QStringLiteral("5"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms WHERE RecNo = 95011")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Main.Tbl_SystemActionForms SET acParent = -17 WHERE RecNo IN (95000, 95010)")));
    }

    // Marks follow the rights table; only the flipped node changes; a save writes the differences only.
    void editAndSave()
    {
        pAddUser(5, QStringLiteral("مینا"), Password, {95002, 96000});
        auto form = editorFor(5, QStringLiteral("مینا"));
        QCOMPARE(form->WWLDBTreeView1->topLevelItemCount(), 2);
        QVERIFY(form->fGranted(95002));
        QVERIFY(!form->fGranted(95000));

        // The module list drops below the chooser, never over it under the pointer.
        QStyleOptionComboBox option;
        option.initFrom(form->ComboBox_System);
        QCOMPARE(form->ComboBox_System->style()->styleHint(QStyle::SH_ComboBox_Popup, &option,
                                                           form->ComboBox_System),
                 0);

        form->pToggle(form->fNode(95000)); // browse mode: nothing flips
        QVERIFY(!form->fGranted(95000));
        // It opens tall enough to read a module's tree, inside the screen.
        QVERIFY(form->height() >= 560 && form->height() <= 768 && form->width() <= 1366);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->WWLDBTreeView1->expandAll();
        clickTick(form.get(), 95000); // nor by the mouse
        QVERIFY(!form->fGranted(95000));
        form->AclEdit->trigger();
        QVERIFY(!form->ComboBox_System->isEnabled());
        // One click on a tick box that is not the current node flips it, and it alone.
        form->WWLDBTreeView1->setCurrentItem(form->fNode(95002));
        clickTick(form.get(), 95010);
        QVERIFY(form->fGranted(95010));
        QVERIFY(!form->fGranted(95000));
        QVERIFY(form->fGranted(95002));
        clickTick(form.get(), 95010, true); // a double click is two clicks
        QVERIFY(form->fGranted(95010));
        clickTick(form.get(), 95010);
        QVERIFY(!form->fGranted(95010));
        // A double click on the node's title still flips it.
        QTest::mouseDClick(form->WWLDBTreeView1->viewport(), Qt::LeftButton, {},
                           form->WWLDBTreeView1->visualItemRect(form->fNode(95010)).center());
        QVERIFY(form->fGranted(95010));
        clickTick(form.get(), 95010);
        form->pToggle(form->fNode(95001));
        form->pToggle(form->fNode(95002));
        QVERIFY(!form->fGranted(95000)); // the parent keeps its mark
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Balloon: اطلاعات ثبت شد.")});
        QCOMPARE(rightsOf(5), QStringLiteral("95001,96000"));
        QVERIFY(form->ComboBox_System->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT Description FROM Tbl_Main_ControlUsers")),
                 QStringLiteral(" دسترسی کاربر مینا درسیستم تسهیلات ویرایش شد"));

        // Select all grants the module's subtree only.
        form->AclEdit->trigger();
        form->AclSelectAll->trigger();
        form->AclOk->trigger();
        QCOMPARE(rightsOf(5), QStringLiteral("95000,95001,95002,95010,96000"));
        // Undo drops unsaved marks.
        form->AclEdit->trigger();
        form->AclNoSelectAll->trigger();
        form->AclUndo->trigger();
        QVERIFY(form->fGranted(95010));
    }

    // Ticking a branch ticks its subtree and unticking unticks it, by the mouse and by Space, and the save
    // stores what the tree shows; a branch held alone, as read, keeps its children's marks until it is
    // flipped, also when editing starts.
    void branchMarksItsSubtree_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("tick box") << "tick";
        QTest::newRow("space") << "space";
    }
    void branchMarksItsSubtree()
    {
        QFETCH(QString, way);
        pAddUser(5, QStringLiteral("مینا"), Password, {95000, 96000});
        auto form = editorFor(5, QStringLiteral("مینا"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->WWLDBTreeView1->expandAll();
        const auto flip = [&](int recNo) {
            if (way == QLatin1String("tick")) {
                clickTick(form.get(), recNo);
            } else {
                form->WWLDBTreeView1->setCurrentItem(form->fNode(recNo));
                QTest::keyClick(form->WWLDBTreeView1, Qt::Key_Space);
            }
        };
        form->AclEdit->trigger();
        QVERIFY(form->fGranted(95000));
        QVERIFY(!form->fGranted(95001));
        QVERIFY(!form->fGranted(95002));
        flip(95000);
        flip(95000);
        QVERIFY(form->fGranted(95001));
        QVERIFY(form->fGranted(95002));
        QVERIFY(!form->fGranted(95010));
        form->AclOk->trigger();
        QCOMPARE(rightsOf(5), QStringLiteral("95000,95001,95002,96000"));
        form->AclEdit->trigger();
        flip(95001); // a child alone: the branch keeps its mark
        QVERIFY(form->fGranted(95000));
        QVERIFY(!form->fGranted(95001));
        flip(95000);
        QVERIFY(!form->fGranted(95002));
        form->AclOk->trigger();
        QCOMPARE(rightsOf(5), QStringLiteral("96000"));
    }

    // Escape in the dropped module list closes the list and keeps the window; leaving the window with
    // marks not saved asks first.
    void escapeKeepsTheWindow()
    {
        pAddUser(5, QStringLiteral("مینا"), Password, {95002});
        auto form = editorFor(5, QStringLiteral("مینا"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->ComboBox_System->showPopup();
        QWidget *list = form->ComboBox_System->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QVERIFY(form->isVisible());
        QVERIFY(ScriptedResponder::shownTexts().isEmpty());

        // a mark not saved: Escape asks whether to save, and «انصراف» keeps the window and the mark
        form->AclEdit->trigger();
        form->WWLDBTreeView1->expandAll();
        clickTick(form.get(), 95010);
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        QTest::keyClick(form->WWLDBTreeView1, Qt::Key_Escape);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("آيا اطلاعات ذخيره شود؟")});
        QVERIFY(form->isVisible());
        QVERIFY(form->fGranted(95010));
        form->AclOk->trigger();
        QCOMPARE(rightsOf(5), QStringLiteral("95002,95010"));
    }

    // A user never takes away their own rights 1 and 11; another user's go.
    void ownRightsKept()
    {
        pAddUser(20, QStringLiteral("مدیر"), Password, {1, 11, 95000});
        pAddUser(21, QStringLiteral("دیگری"), Password, {1, 11});
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(fExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(1, 20, '{}', '{1,11,95000}')")));
        QCOMPARE(rightsOf(20), QStringLiteral("1,11"));
        QVERIFY(fExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(1, 21, '{}', '{1,11}')")));
        QCOMPARE(rightsOf(21), QString());
    }

    // The target gets exactly the source's rights in every module, in one transaction, logged.
    void copyRights()
    {
        pAddUser(5, QStringLiteral("مبدا"), Password, {95001, 96000});
        pAddUser(6, QStringLiteral("مقصد"), Password, {95010, 12});
        auto form = editorFor(5, QStringLiteral("مبدا"));
        form->AclPaste->setEnabled(true);
        form->AclPaste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("هیچ کاربری برای کپی کردن انتخاب نشده!")});
        form->AclCopy->trigger();
        ScriptedResponder::clear();
        form->AclPaste->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر \" مبدا \"  برای کپی کردن انتخاب شده!")});

        form->pChooseUser(6, QStringLiteral("مقصد"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form->AclPaste->trigger();
        QCOMPARE(rightsOf(6), QStringLiteral("12,95010"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclPaste->trigger();
        QCOMPARE(rightsOf(6), QStringLiteral("95001,96000"));
        QVERIFY(form->fGranted(95001));
        QCOMPARE(fValue(QStringLiteral("SELECT PrimaryKey || '|' || Operation FROM Tbl_Main_ControlUsers")),
                 QStringLiteral("6|ويرايش"));
        QVERIFY(dm->fHasRight(6, 1, 96000));
    }

    // Without right 11 a user's role can neither change nor copy rights; the rights stay as they were.
    void serverRefusesWithoutRight()
    {
        pAddUser(20, QStringLiteral("کاربر"), Password, {6});
        pAddUser(21, QStringLiteral("دیگری"), Password, {95000});
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_ChangeRights(1, 20, '{11}', '{}')")));
        QVERIFY(fLastSqlError().contains(QLatin1String("permission denied")));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT Main.SP_CopyRights(1, 20, 21)")));
        QVERIFY(!fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 20, 11)")));
        QCOMPARE(rightsOf(20), QStringLiteral("6"));
    }

    // Under the user's own role the kept rights follow rights given and taken away by another session after
    // the log-in: a refusal about to be told reads them again first, and so does the next opening from the
    // menus; a refusal that stands names where the right is given. The stamp that tells of a change is the
    // server's alone, and the server still refuses what the user lacks.
    void keptRightsTakenUp()
    {
        pAddUser(20, QStringLiteral("صندوقدار"), Password, {6});
        Session.UserCode = 20;
        QCOMPARE(fConnectAs(1, 20, Password), QString());
        QVERIFY(dm->CADO_DefineAccessUser());
        QVERIFY(!fTakeUpChangedRights());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 20, 95001)")));
        QVERIFY(fAccessDenied({}, 95001)); // a silent check asks the kept rights alone
        QVERIFY(!fAccessDenied(QStringLiteral("ايجاد"), 95001));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QVERIFY(!fTakeUpChangedRights());

        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 20 AND StateIndex = 95001")));
        // A right taken away goes at the next opening from the menus, which asks this.
        QVERIFY(fTakeUpChangedRights());
        QVERIFY(fAccessDenied(QStringLiteral("ايجاد"), 95001));
        QStringList shown;
        for (const ShownDialog &d : ScriptedResponder::shown())
            shown << d.text + QStringLiteral(" | ") + d.detail;
        QCOMPARE(shown,
                 QStringList{QStringLiteral("کاربر اجازه ايجاد اطلاعات را ندارد. | این دسترسی در «تنظیمات "
                                            "سیستم» → «تنظيم محدوده دسترسي کاربران» زیر «تسهیلات» → "
                                            "«وام» → «اضافه» داده می شود.")});
        QVERIFY(fAccessDenied({}, 95001));

        const QString stamp = fValue(
            QStringLiteral("SELECT Stamp FROM Main.Tbl_RightsStamp WHERE Company = 1 AND UserID = 20"));
        QVERIFY(!stamp.isEmpty());
        for (const char *attempt :
             {"UPDATE Main.Tbl_RightsStamp SET Stamp = 0",
              "INSERT INTO Main.Tbl_RightsStamp VALUES (1, 21, 1)", "DELETE FROM Main.Tbl_RightsStamp",
              "TRUNCATE Main.Tbl_RightsStamp", "SELECT Main.Trg_RightsStamp()",
              "ALTER TABLE Tbl_Main_DefineAccessUser DISABLE TRIGGER Trg_RightsStamp_Insert",
              "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 20, 95001)",
              "SELECT Main.SP_ChangeRights(1, 20, '{95001}', '{}')"})
            QVERIFY2(!fUserMessage(QLatin1String(attempt)).isEmpty(), attempt);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Stamp FROM Main.Tbl_RightsStamp WHERE Company = 1 AND UserID = 20")),
                 stamp);
        QString held;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Main.Fun_HasRight(95001)"), {}, &held), QString());
        QCOMPARE(held, QStringLiteral("false"));
        QCOMPARE(rightsOf(20), QStringLiteral("6"));
    }

    // Every right the code checks is a catalogue row that the rights editor shows under one of its
    // modules, and the first administrator of a fresh installation holds it: a new installation can be
    // run and administered without writing rights by hand. One pass over the editor's modules checks
    // them all (a set-up per right cost minutes) and names each right that fails, with where it is checked.
    void checkedRightsGranted()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemActionForms SELECT * FROM Tmp_LoanRights "
                                    "ON CONFLICT (RecNo) DO NOTHING")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Acc.Tbl_PostingModules SELECT * FROM Tmp_LoanPosting "
                                    "ON CONFLICT (CodeDocument) DO NOTHING")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_RightTwins SELECT * FROM Tmp_LoanTwins ON CONFLICT DO NOTHING")));
        const CheckedRights::Reader reader(qEnvironmentVariable("TARVANEL_SOURCE_DIR"));
        QStringList failures = reader.scan.problems;
        pFirstAdministrator();
        if (QTest::currentTestFailed()) return;
        auto form = std::make_unique<TForm_Main_DefineAccessUser>();
        form->pChooseUser(Administrator, QStringLiteral("ادمين تاروانل"));
        QHash<int, bool> shown; // right -> granted in the module that shows it
        for (int i = 0; i < form->ComboBox_System->count(); ++i) {
            form->ComboBox_System->setCurrentIndex(i);
            form->ComboBox_SystemClick();
            for (auto it = reader.scan.rights.cbegin(); it != reader.scan.rights.cend(); ++it)
                if (!shown.contains(it.key()) && form->fNode(it.key()))
                    shown.insert(it.key(), form->fGranted(it.key()));
        }
        const QString catalogued = fValue(QStringLiteral(
            "SELECT ',' || string_agg(RecNo::text, ',') || ',' FROM Main.Tbl_SystemActionForms"));
        for (auto it = reader.scan.rights.cbegin(); it != reader.scan.rights.cend(); ++it) {
            const int right = it.key();
            const QString where = QStringLiteral("%1 (%2): ").arg(right).arg(it.value().join(u' '));
            if (!catalogued.contains(QStringLiteral(",%1,").arg(right)))
                failures << where + QStringLiteral("not a row of the rights catalogue");
            else if (!shown.contains(right))
                failures << where + QStringLiteral("under none of the modules the rights editor offers");
            else if (!shown.value(right) || fAccessDenied({}, right))
                failures << where + QStringLiteral("not held by the first administrator");
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        QVERIFY(ScriptedResponder::shownTexts().isEmpty());
    }

    // A database whose catalogue predates those rights gets them from its patch exactly as a new one has
    // them; its built-in administrator is granted them and no other user gains any.
    void olderDatabaseGetsTheRights()
    {
        pFirstAdministrator();
        if (QTest::currentTestFailed()) return;
        pAddUser(5, QStringLiteral("مینا"), Password, {10, 11}, vCompany);
        const QString patch = fDatabaseFileText(QStringLiteral("patches/0101_general_rights.sql"));
        QVERIFY(!patch.isNull());
        // The rows the patch writes: run on an empty catalogue in a transaction that is undone.
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms")));
        QVERIFY(q.exec(patch));
        QVERIFY(q.exec(QStringLiteral("SELECT '{' || string_agg(RecNo::text, ',') || '}' "
                                      "FROM Main.Tbl_SystemActionForms")));
        QVERIFY(q.next());
        const QString written = q.value(0).toString();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(!written.isEmpty());

        const auto catalogue = [] {
            return fValue(QStringLiteral("SELECT string_agg(concat_ws('|', RecNo, acParent, acName, acType, "
                                         "acFormID, acObjectType), ' ' ORDER BY RecNo) "
                                         "FROM Main.Tbl_SystemActionForms"));
        };
        const QString fresh = catalogue();
        const QString granted = rightsOf(Administrator, vCompany);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemActionForms WHERE RecNo = ANY (?::int[])"),
                     {written}));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? "
                                    "AND StateIndex = ANY (?::int[])"),
                     {Administrator, written}));
        QVERIFY(rightsOf(Administrator, vCompany) != granted);
        QVERIFY(fRun(patch));
        QCOMPARE(catalogue(), fresh);
        QCOMPARE(rightsOf(Administrator, vCompany), granted);
        QCOMPARE(rightsOf(5, vCompany), QStringLiteral("10,11"));
        // Once more changes nothing.
        QVERIFY(fRun(patch));
        QCOMPARE(catalogue(), fresh);
    }

    void editRefusedWithoutRight()
    {
        pAddUser(5, QStringLiteral("مینا"), Password);
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 1 AND StateIndex = 11")));
        QVERIFY(dm->CADO_DefineAccessUser());
        auto form = editorFor(5, QStringLiteral("مینا"));
        form->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد.")});
        QVERIFY(!form->AclOk->isEnabled());
    }
};

QTEST_MAIN(tst_Rights)
#include "tst_rights.moc"
