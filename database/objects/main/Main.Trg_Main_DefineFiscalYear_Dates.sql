-- A fiscal year a user's role adds has valid dates of the company's date basis (Lang 2 Gregorian, else
-- solar), ends no earlier than it starts and overlaps no other year of the company: the fiscal years window
-- only ever adds such a year. The installation's own role (upgrades, repairs) is not held.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineFiscalYear_Dates()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_gregorian constant boolean :=
        coalesce((SELECT s.Lang = 2 FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company), false);
    v_date text;
    v_valid boolean;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    FOREACH v_date IN ARRAY ARRAY[NEW.StartFiscalYear, NEW.EndFiscalYear] LOOP
        IF NOT v_gregorian THEN
            v_valid := coalesce(dbo.Fun_Main_ValidSolarDate(v_date), false);
        ELSE
            BEGIN
                v_valid := v_date ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
                           AND to_char(to_date(v_date, 'YYYY/MM/DD'), 'YYYY/MM/DD') = v_date;
            EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
                v_valid := false;
            END;
        END IF;
        IF NOT coalesce(v_valid, false) THEN
            RAISE EXCEPTION '% نامعتبر مي باشد.',
                CASE WHEN v_date IS NOT DISTINCT FROM NEW.StartFiscalYear THEN 'تاریخ شروع' ELSE 'تاریخ پایان' END
                USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    IF NEW.EndFiscalYear < NEW.StartFiscalYear THEN
        RAISE EXCEPTION 'تاریخ پایان نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                WHERE y.Company = NEW.Company AND y.RecNo <> NEW.RecNo
                  AND y.StartFiscalYear <= NEW.EndFiscalYear AND y.EndFiscalYear >= NEW.StartFiscalYear) THEN
        RAISE EXCEPTION 'سال مالی با سال مالی دیگری از شرکت هم پوشانی دارد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_Main_DefineFiscalYear_Dates() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Main_DefineFiscalYear_Dates
    BEFORE INSERT ON Tbl_Main_DefineFiscalYear
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineFiscalYear_Dates();

COMMENT ON FUNCTION Main.Trg_Main_DefineFiscalYear_Dates IS
    'Refuses a user role''s fiscal year with invalid or reversed dates, or one that overlaps another year of the company. Trigger function of Trg_Main_DefineFiscalYear_Dates.';
COMMENT ON TRIGGER Trg_Main_DefineFiscalYear_Dates ON Tbl_Main_DefineFiscalYear IS
    'Holds a new fiscal year to valid dates that overlap no other year (the fiscal years window adds only such years).';
