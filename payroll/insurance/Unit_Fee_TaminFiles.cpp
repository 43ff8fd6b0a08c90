#include "insurance/Unit_Fee_TaminFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cstdio>
#include <shapefil.h>

namespace TaminFiles {

namespace {
// The Iran System codes of a Windows-1256 letter: isolated or final, and initial or medial.
struct Forms
{
    unsigned char alone;
    unsigned char joining;
};
const QHash<unsigned char, Forms> &fLetters()
{
    static const QHash<unsigned char, Forms> letters{
        {0x20, {32, 32}},   {0x81, {148, 149}}, {0x8D, {156, 157}}, {0x8E, {166, 166}}, {0x90, {239, 240}},
        {0x98, {237, 238}}, {0xDF, {237, 238}}, {0xC1, {143, 143}}, {0xC2, {141, 141}}, {0xC4, {0, 196}},
        {0xC6, {142, 142}}, {0xC7, {144, 144}}, {0xC8, {146, 147}}, {0xCA, {150, 151}}, {0xCB, {152, 153}},
        {0xCC, {154, 155}}, {0xCD, {158, 159}}, {0xCE, {160, 161}}, {0xCF, {162, 162}}, {0xD0, {163, 163}},
        {0xD1, {164, 164}}, {0xD2, {165, 165}}, {0xD3, {167, 168}}, {0xD4, {169, 170}}, {0xD5, {171, 172}},
        {0xD6, {173, 174}}, {0xD8, {175, 175}}, {0xD9, {224, 224}}, {0xDA, {225, 228}}, {0xDB, {229, 232}},
        {0xDD, {233, 234}}, {0xDE, {235, 236}}, {0xE1, {241, 243}}, {0xE3, {244, 245}}, {0xE4, {246, 247}},
        {0xE5, {249, 251}}, {0xE6, {248, 248}}, {0xED, {253, 254}}};
    return letters;
}

// The characters written the same wherever they stand; -1 for any other.
int fConstant(unsigned char c)
{
    switch (c) {
    case '(':
        return ')';
    case ')':
        return '(';
    case ',':
        return 138;
    case '-':
    case '.':
    case '_':
        return c;
    case 0xBF:
        return 140;
    case 0xDC:
        return 139;
    default:
        return c >= '0' && c <= '9' ? 128 + (c - '0') : -1;
    }
}

// Letters whose joined form differs after a letter that joins them: alef, ain, ghain, heh, yeh.
int fJoinedAfter(unsigned char c)
{
    switch (c) {
    case 0xC7:
        return 145;
    case 0xDA:
        return 226;
    case 0xDB:
        return 230;
    case 0xE5:
        return 249;
    case 0xED:
        return 252;
    default:
        return -1;
    }
}

int fJoinedMedial(unsigned char c)
{
    switch (c) {
    case 0xC7:
        return 145;
    case 0xDA:
        return 227;
    case 0xDB:
        return 231;
    case 0xE5:
        return 250;
    case 0xED:
        return 254;
    default:
        return -1;
    }
}

// Letters that never join the next one, so the letter after them takes its standalone form.
bool fEndsJoining(unsigned char c)
{
    return c == ' ' || fConstant(c) >= 0 || c == 0x8E || c == 0xC1 || c == 0xC2 || c == 0xC7 || c == 0xCF ||
           c == 0xD0 || c == 0xD1 || c == 0xD2 || c == 0xE6;
}

enum class Kind
{
    Text,
    Short, // 16-bit
    Long,  // 32-bit
    Real
};

struct Field
{
    const char *name;
    Kind kind;
    int width;
    const char *caption;    // in the files window's grid; none for a field it does not show
    bool converted = false; // Persian text through WinToDos
};

int fWidth(const Field &f)
{
    switch (f.kind) {
    case Kind::Text:
        return f.width;
    case Kind::Short:
        return 6;
    case Kind::Long:
        return 11;
    case Kind::Real:
        return 19;
    }
    return 0;
}

const QList<Field> WorkshopFields{
    {"DSK_ID", Kind::Text, 10, "شماره کارگاه"},
    {"DSK_NAME", Kind::Text, 30, "نام کارگاه", true},
    {"DSK_FARM", Kind::Text, 30, "نام کارفرما", true},
    {"DSK_ADRS", Kind::Text, 40, "نشاني کارگاه", true},
    {"DSK_KIND", Kind::Short, 0, "نوع ليست"},
    {"DSK_YY", Kind::Short, 0, "سال"},
    {"DSK_MM", Kind::Short, 0, "ماه"},
    {"DSK_LISTNO", Kind::Text, 12, "شماره ليست"},
    {"DSK_DISC", Kind::Text, 30, "شرح ليست", true},
    {"DSK_NUM", Kind::Long, 0, "تعداد نفرات ليست"},
    {"DSK_TDD", Kind::Long, 0, "جمع روزهاي کارکرد "},
    {"DSK_TROOZ", Kind::Real, 0, "جمع دستمزد روزانه"},
    {"DSK_TMAH", Kind::Real, 0, "جمع دستمزد ماهانه"},
    {"DSK_TMAZ", Kind::Real, 0, "جمع مزاياي ماهانه مشمول کسر حق بيمه"},
    {"DSK_TMASH", Kind::Real, 0, "جمع کل دستمزد و مزاياي ماهانه مشمول کسر حق بيمه"},
    {"DSK_TBIME", Kind::Real, 0, "جمع حق بيمه سهم بيمه شده"},
    {"DSK_TKOSO", Kind::Long, 0, "جمع حق بيمه سهم کارفرما"},
    {"DSK_BIC", Kind::Long, 0, "جمع بيمه بيکاري"},
    {"DSK_RATE", Kind::Long, 0, "نرخ حق بيمه"},
    {"DSK_PRATE", Kind::Short, 0, "نرخ پورسانتاژ"},
    {"DSK_BIMH", Kind::Text, 12, "حق بيمه مشاغل"},
    {"MON_PYM", Kind::Text, 3, "رديف پيمان"},
    {"DSK_TTOTL", Kind::Real, 0, "جمع کل دستمزد و مزاياي ماهانه مشمول و غير مشمول کسر حق بيمه"},
    {"DSK_INC", Kind::Real, 0, nullptr},
    {"DSK_SPOUSE", Kind::Real, 0, nullptr},
};

const QList<Field> PersonFields{
    {"DSW_ID", Kind::Text, 10, "شماره کارگاه"},
    {"DSW_YY", Kind::Short, 0, "سال"},
    {"DSW_MM", Kind::Short, 0, "ماه"},
    {"DSW_LISTNO", Kind::Text, 12, "شماره ليست"},
    {"DSW_ID1", Kind::Text, 8, "شماره بيمه شده"},
    {"DSW_FNAME", Kind::Text, 100, "نام بيمه شده", true},
    {"DSW_LNAME", Kind::Text, 100, "نام خانوادگي", true},
    {"DSW_DNAME", Kind::Text, 20, "نام پدر", true},
    {"DSW_IDNO", Kind::Text, 20, "شماره شناسنامه"},
    {"DSW_IDPLC", Kind::Text, 30, "محل صدور شناسنامه"},
    {"DSW_IDATE", Kind::Text, 8, "تاريخ صدور شناسنامه"},
    {"DSW_BDATE", Kind::Text, 8, "تاريخ تولد"},
    {"DSW_SEX", Kind::Text, 3, "جنسيت", true},
    {"DSW_NAT", Kind::Text, 10, "مليت"},
    {"DSW_OCP", Kind::Text, 50, "شغل", true},
    {"DSW_SDATE", Kind::Text, 8, "تاريخ شروع بکار"},
    {"DSW_EDATE", Kind::Text, 8, "تاريخ ترک کار"},
    {"DSW_DD", Kind::Short, 0, "تعداد روزهاي کارکرد"},
    {"DSW_ROOZ", Kind::Long, 0, "دستمزد روزانه"},
    {"DSW_MAH", Kind::Long, 0, "دستمزد ماهانه"},
    {"DSW_MAZ", Kind::Long, 0, "مزاياي ماهانه مشمول کسر حق بيمه"},
    {"DSW_MASH", Kind::Long, 0, "جمع دستمزد و مزاياي ماهانه مشمول کسر حق بيمه"},
    {"DSW_BIME", Kind::Long, 0, "حق بيمه سهم بيمه شده"},
    {"DSW_PRATE", Kind::Short, 0, "نرخ پورسانتاژ"},
    {"DSW_JOB", Kind::Text, 6, "کد شغل"},
    {"PER_NATCOD", Kind::Text, 10, "کد ملي"},
    {"DSW_TOTL", Kind::Real, 0, "جمع دستمزد و مزاياي ماهانه مشمول و غير مشمول"},
    {"DSW_INC", Kind::Real, 0, nullptr},
    {"DSW_SPOUSE", Kind::Real, 0, nullptr},
};

// A value of a field: the bytes of a text, or a whole number (reals here always hold whole numbers).
struct Value
{
    QByteArray text;
    qint64 number = 0;
};

// Converted text cut to the field keeps the start of the text: the cut is made before the conversion
// reverses it.
QByteArray fConverted(const QString &text, int width)
{
    return WinToDos(text.trimmed().left(width));
}

QByteArray fPlain(const QString &text)
{
    return fToWindows1256(text.trimmed());
}

// Characters 3 to 10 of a date ("yy/mm/dd").
QByteArray fShortDate(const QVariant &date)
{
    return fPlain(date.toString().mid(2, 8));
}

// A record as the file holds it: the deletion flag, then each field at its width, text left-aligned and
// numbers right-aligned, blanks around. Raw, so that a 0 byte of converted text stays where it is (a C
// string writer would end the text there). False when a number does not fit its width.
bool fRecord(const QList<Field> &fields, const QList<Value> &values, QByteArray &record)
{
    record = QByteArray(1, ' ');
    for (int i = 0; i < fields.size(); ++i) {
        const Field &f = fields[i];
        const int width = fWidth(f);
        QByteArray bytes;
        if (f.kind == Kind::Text) {
            bytes = values[i].text.left(width);
            bytes.append(QByteArray(width - bytes.size(), ' '));
        } else {
            bytes = f.kind == Kind::Real ? QByteArray::number(values[i].number) + ".00"
                                         : QByteArray::number(values[i].number);
            if (bytes.size() > width) return false;
            bytes.prepend(QByteArray(width - bytes.size(), ' '));
        }
        record += bytes;
    }
    return true;
}

struct Table
{
    DBFHandle handle = nullptr;
    QString temporary;
    ~Table()
    {
        if (handle) DBFClose(handle);
    }
};

// Creates the file's fields under a temporary name of its folder (shapelib names every file ".dbf").
QString fCreate(Table &table, const QString &path, const QList<Field> &fields)
{
    const QFileInfo info(path);
    table.temporary = info.absoluteDir().filePath(QStringLiteral(".%1.%2.part.dbf")
                                                      .arg(info.completeBaseName())
                                                      .arg(QCoreApplication::applicationPid()));
    QFile::remove(table.temporary);
    table.handle = DBFCreateEx(QFile::encodeName(table.temporary).constData(), "LDID/0");
    if (!table.handle) return QStringLiteral("فایل %1 ساخته نشد").arg(info.fileName());
    for (const Field &f : fields) {
        const DBFFieldType type = f.kind == Kind::Text   ? FTString
                                  : f.kind == Kind::Real ? FTDouble
                                                         : FTInteger;
        if (DBFAddField(table.handle, f.name, type, fWidth(f), f.kind == Kind::Real ? 2 : 0) < 0)
            return QStringLiteral("فایل %1 ساخته نشد").arg(info.fileName());
    }
    return {};
}

QString fAppend(Table &table, const QList<Field> &fields, const QList<Value> &values)
{
    QByteArray record;
    if (!fRecord(fields, values, record)) return QStringLiteral("مبلغی بیش از اندازه فیلد آن است");
    const int index = DBFGetRecordCount(table.handle);
    if (!DBFWriteTuple(table.handle, index, record.data())) return QStringLiteral("نوشتن در فایل انجام نشد");
    return {};
}

Value fText(const QByteArray &bytes)
{
    return {bytes, 0};
}
Value fNumber(qint64 number)
{
    return {{}, number};
}
} // namespace

QByteArray WinToDos(const QString &text)
{
    const QByteArray in = fToWindows1256(text);
    const QHash<unsigned char, Forms> &letters = fLetters();
    QByteArray out(in.size(), '\0');
    for (int i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (const int constant = fConstant(c); constant >= 0) {
            out[i] = char(constant);
            continue;
        }
        bool joined = false;
        const int after = fJoinedAfter(c);
        if (after >= 0 && i > 0 && !fEndsJoining(static_cast<unsigned char>(in[i - 1]))) {
            out[i] = char(after);
            joined = true;
        } else {
            out[i] = char(letters.value(c, {0, 0}).alone);
        }
        if (i == in.size() - 1 || c == ' ') continue;
        const auto next = static_cast<unsigned char>(in[i + 1]);
        if (next == ' ' || next == 0xC1 || next == 0xC2 || fConstant(next) >= 0) continue;
        out[i] = char(joined ? fJoinedMedial(c) : letters.value(c, {0, 0}).joining);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

QString DosToWin(const QByteArray &bytes)
{
    static const QHash<unsigned char, unsigned char> letters = [] {
        QHash<unsigned char, unsigned char> map;
        for (auto it = fLetters().cbegin(); it != fLetters().cend(); ++it) {
            // Keheh before kaf: both share their codes, and Persian text means keheh.
            if (it.key() == 0xDF) continue;
            for (unsigned char code : {it.value().alone, it.value().joining})
                if (code) map.insert(code, it.key());
        }
        for (unsigned char c : {0xC7, 0xDA, 0xDB, 0xE5, 0xED}) {
            map.insert(static_cast<unsigned char>(fJoinedAfter(c)), c);
            map.insert(static_cast<unsigned char>(fJoinedMedial(c)), c);
        }
        for (int c = 0; c < 256; ++c)
            if (const int constant = fConstant(static_cast<unsigned char>(c)); constant >= 0)
                map.insert(static_cast<unsigned char>(constant), static_cast<unsigned char>(c));
        return map;
    }();
    QByteArray text;
    text.reserve(bytes.size());
    for (auto it = bytes.crbegin(); it != bytes.crend(); ++it) {
        const auto code = static_cast<unsigned char>(*it);
        text += char(letters.value(code, code < 0x80 && code != 0 ? code : '?'));
    }
    return fFromWindows1256(text);
}

FileContents fReadFile(const QString &path, bool persons)
{
    const QList<Field> &fields = persons ? PersonFields : WorkshopFields;
    FileContents contents;
    for (const Field &f : fields)
        if (f.caption) contents.captions << QString::fromUtf8(f.caption);
    const DBFHandle handle = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!handle) return contents;
    // Records are read whole and cut by the fields' widths, so that a 0 byte in a text keeps its place.
    if (DBFGetFieldCount(handle) == fields.size()) {
        for (int r = 0; r < DBFGetRecordCount(handle); ++r) {
            const char *record = DBFReadTuple(handle, r);
            if (!record) break;
            QStringList row;
            int offset = 1;
            for (const Field &f : fields) {
                const QByteArray bytes(record + offset, fWidth(f));
                offset += fWidth(f);
                if (!f.caption) continue;
                if (f.kind != Kind::Text)
                    row << QString::fromLatin1(bytes.trimmed());
                else if (f.converted)
                    row << DosToWin(bytes.trimmed());
                else
                    row << fFromWindows1256(bytes.trimmed());
            }
            contents.rows << row;
        }
    }
    DBFClose(handle);
    return contents;
}

QStringList fRowColumns()
{
    return {QStringLiteral("InsuranceNumber"),
            QStringLiteral("FirstName"),
            QStringLiteral("LastName"),
            QStringLiteral("Father"),
            QStringLiteral("Certificate"),
            QStringLiteral("BirthDate"),
            QStringLiteral("Sex"),
            QStringLiteral("Post"),
            QStringLiteral("PWorkStart"),
            QStringLiteral("WorkEnd"),
            QStringLiteral("P100"),
            QStringLiteral("P103"),
            QStringLiteral("P101"),
            QStringLiteral("A1"),
            QStringLiteral("DSW_MASH_with"),
            QStringLiteral("P116"),
            QStringLiteral("P114"),
            QStringLiteral("P113"),
            QStringLiteral("JobCode"),
            QStringLiteral("NationalCode"),
            QStringLiteral("A2"),
            QStringLiteral("DSK_INC"),
            QStringLiteral("DSK_SPOUSE")};
}

qint64 fScaled(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    static const QRegularExpression number(QStringLiteral("^(-?)([0-9]{1,14})(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return 0;
    const QString fraction = QString(m.captured(3) + QStringLiteral("0000")).left(4);
    const qint64 scaled = m.captured(2).toLongLong() * 10000 + fraction.toLongLong();
    return m.captured(1).isEmpty() ? scaled : -scaled;
}

qint64 fRoundHalfEven(qint64 scaled)
{
    const qint64 sign = scaled < 0 ? -1 : 1;
    const qint64 magnitude = scaled * sign;
    qint64 whole = magnitude / 10000;
    const qint64 rest = magnitude % 10000;
    if (rest > 5000 || (rest == 5000 && whole % 2 == 1)) ++whole;
    return whole * sign;
}

QString fWriteFiles(const Listing &listing, const QList<QVariantMap> &rows, const QString &personsPath,
                    const QString &workshopPath)
{
    Table persons;
    Table workshop;
    QString error = fCreate(persons, personsPath, PersonFields);
    if (error.isEmpty()) error = fCreate(workshop, workshopPath, WorkshopFields);
    const auto fail = [&](const QString &reason) {
        for (Table *t : {&persons, &workshop}) {
            if (t->handle) DBFClose(t->handle);
            t->handle = nullptr;
            if (!t->temporary.isEmpty()) QFile::remove(t->temporary);
        }
        return reason;
    };
    if (!error.isEmpty()) return fail(error);

    const qint64 year2 = listing.Year % 100;
    const QByteArray id = fPlain(listing.WorkshopId);
    const QByteArray listNo = fPlain(listing.ListNo);
    qint64 days = 0, daily = 0, monthly = 0, benefits = 0, capped = 0, share = 0, employer = 0, idle = 0,
           total = 0, yearsBase = 0, spouse = 0;
    for (const QVariantMap &row : rows) {
        const auto whole = [&](const char *column) {
            return fRoundHalfEven(fScaled(row.value(QLatin1String(column))));
        };
        const qint64 scaledDays = fScaled(row.value(QStringLiteral("P100")));
        const qint64 dd = scaledDays % 10000 == 0 ? scaledDays / 10000 : 0;
        const qint64 inc = whole("DSK_INC");
        const qint64 mash = whole("DSW_MASH_with");
        const QList<Value> values{fText(id),
                                  fNumber(year2),
                                  fNumber(listing.Month),
                                  fText(listNo),
                                  fText(fPlain(row.value(QStringLiteral("InsuranceNumber")).toString())),
                                  fText(fConverted(row.value(QStringLiteral("FirstName")).toString(), 100)),
                                  fText(fConverted(row.value(QStringLiteral("LastName")).toString(), 100)),
                                  fText(fConverted(row.value(QStringLiteral("Father")).toString(), 20)),
                                  fText(fPlain(row.value(QStringLiteral("Certificate")).toString())),
                                  fText({}),
                                  fText({}),
                                  fText(fShortDate(row.value(QStringLiteral("BirthDate")))),
                                  fText(fConverted(row.value(QStringLiteral("Sex")).toString(), 3)),
                                  fText({}),
                                  fText(fConverted(row.value(QStringLiteral("Post")).toString(), 50)),
                                  fText(fShortDate(row.value(QStringLiteral("PWorkStart")))),
                                  fText(fShortDate(row.value(QStringLiteral("WorkEnd")))),
                                  fNumber(dd),
                                  fNumber(whole("P103")),
                                  fNumber(whole("P101")),
                                  fNumber(whole("A1")),
                                  fNumber(mash),
                                  fNumber(whole("P116")),
                                  fNumber(0),
                                  fText(fPlain(row.value(QStringLiteral("JobCode")).toString())),
                                  fText(listing.NationalCode
                                            ? fPlain(row.value(QStringLiteral("NationalCode")).toString())
                                            : QByteArray()),
                                  fNumber(whole("A2")),
                                  fNumber(inc),
                                  fNumber(whole("DSK_SPOUSE"))};
        if (error = fAppend(persons, PersonFields, values); !error.isEmpty()) return fail(error);
        days += dd * 10000;
        daily += fScaled(row.value(QStringLiteral("P103")));
        monthly += fScaled(row.value(QStringLiteral("P101")));
        benefits += fScaled(row.value(QStringLiteral("A1")));
        capped += mash;
        share += fScaled(row.value(QStringLiteral("P116")));
        employer += fScaled(row.value(QStringLiteral("P114")));
        idle += fScaled(row.value(QStringLiteral("P113")));
        total += fScaled(row.value(QStringLiteral("A2")));
        yearsBase += inc * dd;
        spouse += fScaled(row.value(QStringLiteral("DSK_SPOUSE")));
    }
    const QList<Value> totals{fText(id),
                              fText(fConverted(listing.CompanyName, 30)),
                              fText(fConverted(listing.CompanyName, 30)),
                              fText(fConverted(listing.CompanyAddress, 40)),
                              fNumber(1),
                              fNumber(year2),
                              fNumber(listing.Month),
                              fText(listNo),
                              fText(fConverted(listing.Description, 30)),
                              fNumber(rows.size()),
                              fNumber(fRoundHalfEven(days)),
                              fNumber(fRoundHalfEven(daily)),
                              fNumber(fRoundHalfEven(monthly)),
                              fNumber(fRoundHalfEven(benefits)),
                              fNumber(capped),
                              fNumber(fRoundHalfEven(share)),
                              fNumber(fRoundHalfEven(employer)),
                              fNumber(fRoundHalfEven(idle)),
                              fNumber(30),
                              fNumber(20),
                              fText({}),
                              fText(fPlain(listing.PromiseBox)),
                              fNumber(fRoundHalfEven(total)),
                              fNumber(yearsBase),
                              fNumber(fRoundHalfEven(spouse))};
    if (error = fAppend(workshop, WorkshopFields, totals); !error.isEmpty()) return fail(error);

    DBFClose(persons.handle);
    persons.handle = nullptr;
    DBFClose(workshop.handle);
    workshop.handle = nullptr;
    // Both are whole: only now do they take their names.
    for (const auto &[from, to] :
         {std::pair{persons.temporary, personsPath}, std::pair{workshop.temporary, workshopPath}}) {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
            QFile::remove(persons.temporary);
            QFile::remove(workshop.temporary);
            return QStringLiteral("فایل %1 نوشته نشد").arg(QFileInfo(to).fileName());
        }
    }
    return {};
}

} // namespace TaminFiles
