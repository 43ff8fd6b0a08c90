-- The group start and end of employment: its own right under the menu item, the insurance branches and
-- their contract rows the start reads (read only to users; the insurance windows keep them), and each
-- user's selection of persons, a table of ours keyed by company, user and person.
SELECT Main.SP_AddRights('[[11003, 662, "آغاز یا خاتمه فعالیت پرسنل بصورت گروهی", null],
                           [11040, 11003, "اجرای آغاز یا خاتمه فعالیت", 4]]'::jsonb);

CREATE TABLE Tbl_Fee_DefineArmInsurance (
    Company integer NOT NULL,
    CodeInsurance integer NOT NULL,
    CodeArm integer NOT NULL,
    NameArm varchar(100) NOT NULL,
    PRIMARY KEY (Company, CodeArm),
    FOREIGN KEY (Company, CodeInsurance) REFERENCES Tbl_Fee_DefineInsurance (Company, CodeInsurance)
);
CREATE INDEX Tbl_Fee_DefineArmInsurance_Insurance ON Tbl_Fee_DefineArmInsurance (Company, CodeInsurance);

CREATE TABLE Tbl_Fee_DefinePromiseNO (
    Company integer NOT NULL,
    CodeArm integer NOT NULL,
    PromiseNO varchar(30) NOT NULL,
    PRIMARY KEY (Company, CodeArm, PromiseNO),
    FOREIGN KEY (Company, CodeArm) REFERENCES Tbl_Fee_DefineArmInsurance (Company, CodeArm)
);

GRANT SELECT ON Tbl_Fee_DefineArmInsurance, Tbl_Fee_DefinePromiseNO TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_DefineArmInsurance, Tbl_Fee_DefinePromiseNO
  FROM tarvanel_user, PUBLIC;
-- The catalogue names the insurance window's right all the same, so no user write passes even if granted.
SELECT Main.SP_ProtectTable('dbo', t, 625, 625, 625, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_DefineArmInsurance', 'Tbl_Fee_DefinePromiseNO']) AS t;

-- A user's chosen persons, kept apart per company and user; the window empties them on opening and after
-- each run.
CREATE TABLE Tbl_Fee_GroupActivitySelected (
    AutoNumber integer GENERATED ALWAYS AS IDENTITY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    FirstName varchar(100),
    LastName varchar(100),
    PRIMARY KEY (Company, UserID, PersonelCode),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel (Company, PersonelCode)
        ON DELETE CASCADE
);
GRANT SELECT, INSERT, DELETE ON Tbl_Fee_GroupActivitySelected TO tarvanel_user;
REVOKE UPDATE, TRUNCATE ON Tbl_Fee_GroupActivitySelected FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_GroupActivitySelected', 11003, NULL, 11003, 'Company', true);
-- Each user sees and writes only the user's own rows, as with the calendar's personal notes.
CREATE POLICY Own_User ON Tbl_Fee_GroupActivitySelected AS RESTRICTIVE TO tarvanel_user
    USING (Main.Fun_OwnNote(Company, UserID)) WITH CHECK (Main.Fun_OwnNote(Company, UserID));
