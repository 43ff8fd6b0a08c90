-- Time sheets measured in time: each person's actual working time of a payroll month, which shares given in
-- hours and minutes are measured against, the copy right of the staffing, and the production daily reports
-- the default sheets take hours from (made here with the columns read, until production makes the rest).

SELECT Main.SP_AddRights('[[761, 754, "کپی", 5]]'::jsonb);

-- Written only by dbo.SP_Fee_MonthWorkTime, under the time-sheet edit right.
CREATE TABLE Tbl_Fee_ActualMonthInfo (
    Company integer NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL CHECK (Month BETWEEN 1 AND 12),
    PersonelCode varchar(20) NOT NULL,
    Hour integer NOT NULL DEFAULT 0 CHECK (Hour >= 0),
    Minute smallint NOT NULL DEFAULT 0 CHECK (Minute BETWEEN 0 AND 59),
    PRIMARY KEY (Company, Year, Month, PersonelCode),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE TABLE Tbl_Por_DailyReport (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    ReportDate varchar(10) NOT NULL CHECK (ReportDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    RNCostCenter integer,
    RNGroupCostCenter integer,
    PRIMARY KEY (RecNo, Company)
);
CREATE INDEX Tbl_Por_DailyReport_Date ON Tbl_Por_DailyReport (Company, ReportDate);
CREATE TABLE Tbl_Por_ProductionObject (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    PRIMARY KEY (DRecNo, Company),
    FOREIGN KEY (RefRecNo, Company) REFERENCES Tbl_Por_DailyReport (RecNo, Company) ON DELETE CASCADE
);
CREATE TABLE Tbl_Por_ProjectObject (
    Company integer NOT NULL,
    RowID integer NOT NULL,
    RefDRecNo integer NOT NULL,
    RNProject integer NOT NULL,
    RNGroupProjectFormal integer,
    TimeProject time(0) NOT NULL DEFAULT '00:00',
    PRIMARY KEY (RowID, Company),
    FOREIGN KEY (RefDRecNo, Company) REFERENCES Tbl_Por_ProductionObject (DRecNo, Company) ON DELETE CASCADE
);
-- The people of a report: its produced objects' and its stops' time is theirs.
CREATE TABLE Tbl_Por_PersonelObject (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNPersonel integer NOT NULL,
    PRIMARY KEY (RefRecNo, RNPersonel, Company),
    FOREIGN KEY (RefRecNo, Company) REFERENCES Tbl_Por_DailyReport (RecNo, Company) ON DELETE CASCADE
);
CREATE TABLE Tbl_Por_StopTime (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNProject integer NOT NULL,
    RNGroupProjectFormal integer,
    TimeProject time(0) NOT NULL DEFAULT '00:00',
    FOREIGN KEY (RefRecNo, Company) REFERENCES Tbl_Por_DailyReport (RecNo, Company) ON DELETE CASCADE
);
CREATE INDEX Tbl_Por_StopTime_Report ON Tbl_Por_StopTime (RefRecNo, Company);

GRANT SELECT ON Tbl_Fee_ActualMonthInfo, Tbl_Por_DailyReport, Tbl_Por_ProductionObject, Tbl_Por_ProjectObject,
    Tbl_Por_PersonelObject, Tbl_Por_StopTime TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_ActualMonthInfo, Tbl_Por_DailyReport,
    Tbl_Por_ProductionObject, Tbl_Por_ProjectObject, Tbl_Por_PersonelObject, Tbl_Por_StopTime
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_ActualMonthInfo', 727, 727, 727, 'Company', true);
-- No window writes the daily reports yet: users only read them.
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Por_DailyReport', 'Tbl_Por_ProductionObject', 'Tbl_Por_ProjectObject',
                    'Tbl_Por_PersonelObject', 'Tbl_Por_StopTime']) t;

COMMENT ON TABLE Tbl_Fee_ActualMonthInfo IS
    'Actual working time of a person in a payroll month, the time base of time-sheet shares in hours. Written only by dbo.SP_Fee_MonthWorkTime.';
COMMENT ON TABLE Tbl_Por_DailyReport IS
    'Production daily reports: date and cost centre. Read by the default time sheets (dbo.SP_Fee_DefaultTimeSheets).';
COMMENT ON TABLE Tbl_Por_ProductionObject IS 'Objects produced on a daily report.';
COMMENT ON TABLE Tbl_Por_ProjectObject IS 'Time a produced object took on an activity.';
COMMENT ON TABLE Tbl_Por_PersonelObject IS 'People (detail accounts) who worked on a daily report.';
COMMENT ON TABLE Tbl_Por_StopTime IS 'Stop times of a daily report, charged to an activity.';
