-- The rights that the administration windows, the shell and the shared windows check, for databases whose
-- catalogue was written before them (a new database gets them from the catalogue file when the upgrade sets
-- refill it). The built-in administrator of each company is the installation's administrator and holds every
-- right of the catalogue from the first start, so it gets these too; no other user gains anything.
CREATE TEMP TABLE Tmp_NewRights (RecNo integer PRIMARY KEY, acParent integer, acName varchar(200), acType smallint)
    ON COMMIT DROP;
INSERT INTO Tmp_NewRights VALUES
    (1031, 1026, 'کالا', NULL),
    (1281, 1031, 'مدیریت فایل ضمیمه', NULL),
    (2, 1, 'تعريف شرکت / شخص حقوقي', NULL),
    (4, 2, 'ويرايش', 4),
    (6, 1, 'تعريف کاربران', NULL),
    (7, 6, 'اضافه', 5),
    (8, 6, 'ويرايش', 4),
    (9, 6, 'حذف', 4),
    (11, 1, 'تنظيم محدوده دسترسي کاربران', NULL),
    (12, 1, 'کنترل کاربران', NULL),
    (14, 1, 'تنظيمات چاپ', NULL),
    (16, 1, 'تنظیمات پشتیبان گیری پايگاه داده', NULL),
    (18, 16, 'پشتیبان گیری', NULL),
    (20, 1, 'مبناي شماره گذاري عطف اسناد', NULL),
    (27, 1, 'مديريت سيستم', NULL),
    (28, 27, 'ويرايش', 4),
    (29, 1, 'دسترسی خروجی های سیستم', NULL),
    (30, 29, 'خروج اکسل', NULL),
    (32, 1, 'تعريف شرح پیش فرض', NULL),
    (601, 1, 'تعريف موقعيت هاي جغرافيايي', NULL),
    (602, 601, 'اضافه', 5),
    (603, 601, 'ويرايش', 4),
    (604, 601, 'حذف', 4),
    (11017, 1, 'نمایش پیام های جدید هنگام ورود', NULL),
    (498, 400, 'معرفي شعب', NULL),
    (499, 498, 'اضافه', 5),
    (500, 498, 'ويرايش', 4),
    (501, 498, 'حذف', 4),
    (506, 498, 'کاربران مجاز', NULL),
    (507, 506, 'ذخیره دسترسی کاربران به شعبه', NULL),
    (474, 473, 'تغيير سال مالي', NULL),
    (475, 474, 'حذف', 4),
    (476, 473, 'تعريف سال مالي', NULL);

INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName, acType)
SELECT RecNo, acParent, acName, acType FROM Tmp_NewRights
ON CONFLICT (RecNo) DO NOTHING;

INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT u.Company, u.UserID, r.RecNo
  FROM Tbl_Main_DefineUser u CROSS JOIN Tmp_NewRights r
 WHERE u.UserName = 'ادمين تاروانل'
ON CONFLICT DO NOTHING;
