-- What the log-in reads and keeps: the module switches of each company, the base currency, the cashiers and
-- currencies (accounting owns them and adds the rest of their columns), the check number of a user's
-- password hash, the moment of each operation-log row (the lock-out counts failed log-ins by it), and the
-- fixed messages the log-in shows.

ALTER TABLE Main.Tbl_System
    ADD COLUMN IF NOT EXISTS ShowExchange smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowAccounting smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowSalaryFee smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowOrder smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowBuy smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowCellar smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowSale smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowAsset smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowProduction smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowCost smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowBudget smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowArmManagement smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowLoanManagement smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowStoreSal smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowFinance smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowNewFinance smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowCar smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowReplication smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS UpdateReplication smallint NOT NULL DEFAULT 0;

-- RecNo of the company's base currency in Tbl_Acc_DefineValuta.
ALTER TABLE Main.Tbl_SystemManager ADD COLUMN IF NOT EXISTS BaseValuta integer;

-- A number computed from the password hash by the server, logged as the key of a password change. Like the
-- hash, no user role may read it.
ALTER TABLE Tbl_Main_DefineUser ADD COLUMN PassWordCheck bigint;

-- The date and time columns of the log are the client's texts; this is the server's own moment.
ALTER TABLE Tbl_Main_ControlUsers ADD COLUMN LoggedAt timestamptz NOT NULL DEFAULT now();
CREATE INDEX ON Tbl_Main_ControlUsers (Company, LoggedAt);

CREATE TABLE Tbl_Acc_DefineCashier (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNPersona integer,
    PRIMARY KEY (Company, RecNo)
);

CREATE TABLE Tbl_Acc_DefineValuta (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    NameValuta varchar(50),
    ValutaDecimal smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo)
);

GRANT SELECT ON Tbl_Acc_DefineCashier, Tbl_Acc_DefineValuta TO tarvanel_user;

INSERT INTO Tbl_Main_FixedPhrasesAndMessages (RowID, MessagesName) VALUES
    (22, 'نسخه'),
    (23, 'خزانه داري'),
    (24, 'حسابداري'),
    (25, 'حقوق و دستمزد'),
    (26, 'تدارکات و خرید'),
    (27, 'انبار و حسابداري انبار'),
    (28, 'فروش و حسابداري فروش'),
    (29, 'اموال و دارايي ثابت'),
    (30, 'مدیریت مالی'),
    (31, 'تولید'),
    (32, 'بهای تمام شده'),
    (33, 'بودجه'),
    (35, 'صندوق قرض الحسنه'),
    (36, 'فروشگاه'),
    (46, 'سطح بروز رسانی پایگاه داده با نسخه برنامه (%2.%1) یکسان نیست.'),
    (47, 'نام کاربر یا کلمه عبور اشتباه است.'),
    (49, 'این کاربر غیر فعال است.'),
    (50, 'لطفاً یک سیستم را انتخاب کنید.')
ON CONFLICT (RowID) DO NOTHING;
