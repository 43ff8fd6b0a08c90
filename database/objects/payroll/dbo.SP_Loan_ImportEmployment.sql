-- New employment records of loan-fund members from the rows of a workbook (p_rows: objects with Row, the
-- sheet row, and the columns A to O as texts): A the member's personnel code (as a number), B and C the
-- dates, D the employment type, E the cost centre's code, F and G the province and city (a geography row's
-- name or code), H and I a unit and a post of the fund's chart (name or key), J a bank account's code, K to
-- N telephone, mobile, postal code and address, O the person's status (its title or its code 0-41). Each
-- record is saved active, so the member's older records become inactive. A row that fails a check, or that
-- the table refuses, is left out and returned with its sheet row and the reason; the others stay. Right
-- 14002.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_ImportEmployment(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    c jsonb;
    v_member integer;
    v_type integer;
    v_center integer;
    v_province text;
    v_city text;
    v_unit integer;
    v_post integer;
    v_account record;
    v_status integer;
    q constant text := '"';
    v_statuses constant text[] := ARRAY['بازنشسته در موعد مقرر', 'شاغل', 'اخراج ماده 8', 'قطع رابطه کاري با بانک',
        'بازنشستگي بر اساس قانون پيش از موعد کارکنان دولت', 'ثبت سيستم شده', 'فوت بازنشسته', 'فوت عادي',
        'بازنشستگي حالت اشتغال جانبازان فوت شده', 'مرخصي زايمان', 'بازخريد',
        'تغيير محل جغرافيايي خدمت بمدت يک تا پنچ سال', 'بازنشسته زودتر از موعد مقرر', 'از كار افتادگي', 'مستعفي',
        'اخراج ماده 17', 'اخراج', 'حالت اشتغال جانبازان', 'فاقد وظيفه بگير', 'مامور به تحصيل نيمه وقت',
        'انفصال دائم', 'بازنشستگي جانبازان', 'مرخصي بدون حقوق', 'فوت در اثر كار بانك',
        'بازنشستگي بر اساس راي دادگاه با يك گروه كاهش', 'آماده به خدمت بدليل ارجاع پرونده', 'بازنشسته اجباري',
        'از کار افتاده در اثر كار بانك', 'بازنشستگي بر اساس راي دادگاه با دو گروه كاهش', 'شهيد',
        'مامور به تحصيل تمام وقت', 'انتقال به ساير سازمانها', 'مرخصي ناشي از غيبت غير موجه', 'مامور به ساير سازمانها',
        'مرخصي نيمه وقت بانوان', 'تعليق ماده 7',
        'تنزل مقام ويا محروميت از انتصاب به پستهاي حساس و مديريتي در دستگاههاي دولت', 'انفصال موقت', 'تعليق ماده 5',
        'ماموريت نيمه وقت ايثارگران', 'اخراج ماده 23 گزينش', 'مرخصي استعلاجي مازاد بر 4 ماه'];
BEGIN
    PERFORM Clr.SP_RequireRight(14002);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        c := dbo.Fun_Loan_SheetCells(r, 'O');
        v_member := dbo.Fun_Loan_MemberByCode(v_actor.Company, c ->> 'A');
        SELECT t.EmployeeCode INTO v_type FROM Tbl_Fee_DefineEmployeeType t
         WHERE t.Company = v_actor.Company AND c ->> 'D' ~ '^[0-9]{1,9}$' AND t.EmployeeCode = (c ->> 'D')::integer;
        SELECT x.RecNo INTO v_center FROM Tbl_Acc_DefineCostCenter x
         WHERE x.Company = v_actor.Company AND x.CodeCostCenter = c ->> 'E' LIMIT 1;
        v_province := (SELECT g.Name FROM dbo.Fun_Loan_Place(v_actor.Company, c ->> 'F') g);
        v_city := (SELECT g.Name FROM dbo.Fun_Loan_Place(v_actor.Company, c ->> 'G') g);
        SELECT o.Parent INTO v_unit FROM Tbl_Loan_Organization o
         WHERE o.Company = v_actor.Company AND coalesce(o.Flag, 0) = 0 AND c ->> 'H' <> ''
           AND (o.Name = c ->> 'H' OR o.Parent::text = c ->> 'H' OR translate(o.Name, 'یک', 'يك') = c ->> 'H')
         ORDER BY o.Parent LIMIT 1;
        SELECT o.Parent INTO v_post FROM Tbl_Loan_Organization o
         WHERE o.Company = v_actor.Company AND o.Flag = 1 AND c ->> 'I' <> ''
           AND (o.Name = c ->> 'I' OR o.Parent::text = c ->> 'I' OR translate(o.Name, 'یک', 'يك') = c ->> 'I')
         ORDER BY o.Parent LIMIT 1;
        SELECT a.CodeAccount, a.NumberAccount INTO v_account FROM Tbl_Acc_DefineAccountBank a
         WHERE a.Company = v_actor.Company AND c ->> 'J' <> '' AND a.CodeAccount = c ->> 'J' LIMIT 1;
        v_status := CASE WHEN c ->> 'O' = '' THEN NULL
                         WHEN array_position(v_statuses, c ->> 'O') IS NOT NULL THEN array_position(v_statuses, c ->> 'O') - 1
                         WHEN c ->> 'O' ~ '^[0-9]{1,2}$' AND (c ->> 'O')::integer <= 41 THEN (c ->> 'O')::integer
                         ELSE -2 END;
        ErrorText := CASE
            WHEN v_member IS NULL THEN ' کد پرسنلی' || q || (c ->> 'A') || ' ' || q || 'نامعتبر می باشد '
            WHEN v_type IS NULL THEN ' کد نوع استخدامی' || q || ' ' || (c ->> 'D') || ' ' || q || 'نامعتبر می باشد '
            WHEN v_center IS NULL THEN ' کد مرکز مسئولیت ' || q || ' ' || (c ->> 'E') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'F' <> '' AND v_province IS NULL
                THEN ' کد استان' || q || ' ' || (c ->> 'F') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'G' <> '' AND v_city IS NULL THEN ' کد شهر ' || q || (c ->> 'G') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'H' <> '' AND v_unit IS NULL
                THEN ' کد واحد سازمانی' || q || (c ->> 'H') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'I' <> '' AND v_post IS NULL
                THEN ' کد پست سازمانی' || q || (c ->> 'I') || ' ' || q || 'نامعتبر می باشد '
            WHEN c ->> 'J' <> '' AND v_account IS NULL
                THEN ' کد حساب بانکی' || q || (c ->> 'J') || ' ' || q || 'نامعتبر می باشد '
            WHEN v_status = -2 THEN ' وضعیت' || q || (c ->> 'O') || ' ' || q || 'نامعتبر می باشد ' END;
        IF ErrorText IS NULL THEN
            BEGIN
                INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate,
                    EndDate, IsActive, Status_Index, RNCostCenter, Id_Organization_Unit, Id_Organization_Post,
                    NameAccount, NumberAccount, Tell, Mobile, Address, Province, City)
                VALUES (v_actor.Company, v_member, v_type, c ->> 'B', nullif(c ->> 'C', ''), 1, v_status, v_center,
                        v_unit, v_post, v_account.CodeAccount, v_account.NumberAccount, nullif(c ->> 'K', ''),
                        nullif(c ->> 'L', ''), nullif(concat_ws(' ', nullif(c ->> 'M', ''), nullif(c ->> 'N', '')), ''),
                        v_province, v_city);
            EXCEPTION WHEN check_violation OR unique_violation OR string_data_right_truncation
                           OR invalid_text_representation OR foreign_key_violation OR not_null_violation THEN
                -- A row the table refuses (a date out of form among them) is reported, never counted as stored.
                ErrorText := ' ' || SQLERRM;
            END;
        END IF;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_ImportEmployment(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_ImportEmployment(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_ImportEmployment IS
    'Imports loan-fund members'' employment records from a workbook''s rows, returning the refused ones with their reasons. Called by the employment records window''s import.';
