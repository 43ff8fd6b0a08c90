-- Bank accounts of persons from the rows of a workbook (p_rows: objects with Row, the sheet row, and the
-- columns A to E as texts: personnel code, account type, bank, account number, default flag, empty meaning
-- default). A row that fails is left out and returned with its sheet row and the reason, the others stay. A
-- new default account takes the default from the person's other one, and a person's only account is its
-- default, so each person keeps one. Right 691.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ImportPersonelAccounts(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r jsonb;
    v_a text; v_b text; v_c text; v_d text; v_e text;
    v_bi integer; v_ci integer;
    v_code varchar;
    v_count integer;
    v_default smallint;
    q constant text := '"';
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 691);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        ErrorText := NULL;
        v_a := btrim(coalesce(r ->> 'A', '')); v_b := btrim(coalesce(r ->> 'B', ''));
        v_c := btrim(coalesce(r ->> 'C', '')); v_d := btrim(coalesce(r ->> 'D', ''));
        v_e := btrim(coalesce(r ->> 'E', ''));
        v_bi := NULL; v_ci := NULL; v_code := NULL; v_count := 0;
        -- A type or bank that is not a whole number is one that is not found.
        IF v_b ~ '^[0-9]{1,9}$' THEN v_bi := v_b::integer; END IF;
        IF v_c ~ '^[0-9]{1,9}$' THEN v_ci := v_c::integer; END IF;
        IF v_a <> '' THEN
            SELECT PersonelCode INTO v_code FROM Tbl_Fee_DefinePersonel
             WHERE Company = p_company AND PersonelCode = v_a FOR UPDATE;
            SELECT count(*) INTO v_count FROM Tbl_Fee_PersonelAccount
             WHERE Company = p_company AND PersonelCode = v_code;
        END IF;
        IF v_a = '' THEN
            ErrorText := ' کد پرسنلی وارد نشده است ';
        ELSIF v_code IS NULL THEN
            ErrorText := ' کد پرسنلی ' || q || ' ' || v_a || ' ' || q || 'نامعتبر می باشد ';
        ELSIF v_count > 1 THEN
            ErrorText := ' برای کد پرسنلی ' || q || ' ' || v_a || ' ' || q || 'امکان ایجاد حساب جدید وجود ندارد';
        ELSIF v_b = '' THEN
            ErrorText := ' کد نوع حساب وارد نشده است ';
        ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineAccount WHERE Company = p_company AND RecNo = v_bi) THEN
            ErrorText := ' کد نوع حساب ' || q || ' ' || v_b || ' ' || q || 'نامعتبر می باشد ';
        ELSIF EXISTS (SELECT 1 FROM Tbl_Fee_PersonelAccount a
                       WHERE a.Company = p_company AND a.PersonelCode = v_code AND a.RNAccount = v_bi) THEN
            ErrorText := ' نوع حساب ' || q || ' ' || v_b || ' ' || q || 'تکراری می باشد ';
        ELSIF v_c = '' THEN
            ErrorText := ' کد بانک وارد نشده است ';
        ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank WHERE Company = p_company AND RecNo = v_ci) THEN
            ErrorText := ' کد بانک ' || q || ' ' || v_c || ' ' || q || 'نامعتبر می باشد ';
        ELSIF EXISTS (SELECT 1 FROM Tbl_Fee_PersonelAccount a
                       WHERE a.Company = p_company AND a.PersonelCode = v_code AND a.CodeBank = v_ci) THEN
            ErrorText := 'برای پرسنل مربوطه کد بانک ' || q || ' ' || v_c || ' ' || q || ' قبلا در سیستم وارد شده ';
        ELSIF v_d = '' THEN
            ErrorText := 'شماره حساب وارد نشده';
        ELSIF v_d !~ '^[0-9./IRir-]+$' THEN
            ErrorText := 'شماره حساب' || q || ' ' || v_d || ' ' || q || 'نامعتبر می باشد ';
        ELSIF EXISTS (SELECT 1 FROM Tbl_Fee_PersonelAccount a
                       WHERE a.Company = p_company AND upper(a.AccountNumber) = upper(v_d)) THEN
            ErrorText := 'شماره حساب' || q || ' ' || v_d || ' ' || q || ' تکراری است ';
        ELSIF v_e NOT IN ('', '0', '1') THEN
            ErrorText := ' وضعیت ' || q || ' ' || v_e || ' ' || q || 'نامعتبر می باشد ';
        END IF;
        IF ErrorText IS NULL THEN
            -- The only account of a person is its default whatever the row says.
            v_default := CASE WHEN v_count = 0 OR v_e <> '0' THEN 1 ELSE 0 END;
            BEGIN
                IF v_default = 1 THEN
                    UPDATE Tbl_Fee_PersonelAccount a SET Active = 0
                     WHERE a.Company = p_company AND a.PersonelCode = v_code AND a.Active = 1;
                END IF;
                INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank,
                                                     AccountNumber, Active)
                SELECT p_company, v_code, coalesce(max(a.RowNo), 0) + 1, v_bi, v_ci, v_d, v_default
                  FROM Tbl_Fee_PersonelAccount a WHERE a.Company = p_company AND a.PersonelCode = v_code;
                -- The account rules are checked with the row, so that a refusal stays the row's.
                SET CONSTRAINTS Trg_Fee_PersonelAccount_Count IMMEDIATE;
                SET CONSTRAINTS Trg_Fee_PersonelAccount_Count DEFERRED;
            EXCEPTION WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
                ErrorText := ' ' || SQLERRM;
            END;
        END IF;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ImportPersonelAccounts(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ImportPersonelAccounts(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ImportPersonelAccounts IS
    'Imports persons'' bank accounts from workbook rows, keeping one default a person and returning each refused row with its reason. Called by the personnel window.';
