-- Stores the work records read from time-card files, all in the caller's one transaction, through the work
-- record's own save (dbo.SP_Fee_SaveMonthInfo, with its rights and checks): p_cards [{MachineNo, File,
-- Items}], Items as that save takes them, File the number of the file read (1 when not given), the files in
-- order. A card is matched by the person's time-clock number among the month's persons of the employment
-- type and insurance (dbo.SP_Fee_MonthInfo mode 1); from the second file on, among those whose record of
-- the month is entered by then, whose stored values the file's items overwrite and add to. Returns one row
-- per card not stored: its number, the person where one was found, and why (no such card, the number twice
-- in one file or on two persons, or the save's refusal, whose message names the person); the others are
-- stored. An error that is not a refusal stops the import and nothing is stored.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ImportTimeCards(p_company integer, p_year integer, p_month integer,
                                                     p_employee integer, p_insurance integer, p_cards jsonb)
RETURNS TABLE (MachineNo varchar, PersonelCode varchar, Reason text)
LANGUAGE plpgsql SET search_path = dbo, pg_temp AS $$
DECLARE
    v_card record;
    v_persons varchar[];
    v_file numeric;
    v_listed jsonb;
BEGIN
    IF jsonb_typeof(p_cards) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'فایل اطلاعاتی ندارد.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    FOR v_card IN
        SELECT y.no, y.file, y.items, count(*) OVER (PARTITION BY y.file, y.no) AS times
          FROM (SELECT btrim(c ->> 'MachineNo') AS no, c -> 'Items' AS items, n,
                       CASE WHEN jsonb_typeof(c -> 'File') = 'number' THEN greatest((c ->> 'File')::numeric, 1)
                            ELSE 1 END AS file
                  FROM jsonb_array_elements(p_cards) WITH ORDINALITY AS x(c, n)) y
         ORDER BY y.file, y.n
    LOOP
        -- The month's persons by time-clock number, listed once a file, not once a card (a month of 5,000
        -- cards listed its 5,000 persons 5,000 times): within a file no save changes who is listed, as a
        -- card is stored only for a listed person, whose record of the month is entered once stored.
        IF v_file IS DISTINCT FROM v_card.file THEN
            v_file := v_card.file;
            SELECT jsonb_object_agg(l.No, l.Persons) INTO v_listed
              FROM (SELECT btrim(l.MachineCode) AS No, jsonb_agg(l.PersonelCode ORDER BY l.PersonelCode) AS Persons
                      FROM dbo.SP_Fee_MonthInfo(p_company, p_year, p_month, CASE WHEN v_card.file > 1 THEN 1 END, 1,
                                                p_insurance, p_employee, p_year || '/' || lpad(p_month::text, 2, '0'),
                                                NULL) l
                     WHERE btrim(l.MachineCode) <> ''
                     GROUP BY btrim(l.MachineCode)) l;
        END IF;
        v_persons := CASE WHEN v_card.no <> '' AND v_listed ? v_card.no
                          THEN ARRAY(SELECT jsonb_array_elements_text(v_listed -> v_card.no)) END;
        MachineNo := v_card.no;
        PersonelCode := NULL;
        IF v_persons IS NULL THEN
            Reason := CASE WHEN v_card.file > 1 THEN 'کد کارت خوان در پرسنل وارد شده این ماه نیست.'
                           ELSE 'کد کارت خوان در پرسنل این ماه نیست.' END;
            RETURN NEXT;
            CONTINUE;
        END IF;
        PersonelCode := array_to_string(v_persons, '، ');
        IF cardinality(v_persons) > 1 THEN
            Reason := 'کد کارت خوان برای چند پرسنل ثبت شده است.';
            RETURN NEXT;
            CONTINUE;
        END IF;
        IF v_card.times > 1 THEN
            Reason := 'کد کارت خوان چند بار در فایل آمده است.';
            RETURN NEXT;
            CONTINUE;
        END IF;
        BEGIN
            -- The file's items go over the record as it is stored now (a change meanwhile refuses the card).
            PERFORM dbo.SP_Fee_SaveMonthInfo(p_company, v_persons[1], p_year, p_month, p_employee, p_insurance,
                                             coalesce(v_card.items, '{}'::jsonb), '{}'::jsonb,
                                             (SELECT Main.Fun_RecordVersion('fee.monthinfo', p_company,
                                                                            ARRAY[m.PersonelCode::text, p_year::text,
                                                                                  p_month::text])
                                                FROM Tbl_Fee_MonthInfo m
                                               WHERE m.Company = p_company AND m.PersonelCode = v_persons[1]
                                                 AND m.Year = p_year AND m.Month = p_month));
        EXCEPTION WHEN check_violation OR insufficient_privilege OR no_data_found OR invalid_parameter_value
                       OR SQLSTATE 'TV001' THEN
            Reason := SQLERRM;
            RETURN NEXT;
        END;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ImportTimeCards(integer, integer, integer, integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ImportTimeCards(integer, integer, integer, integer, integer, jsonb)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ImportTimeCards IS
    'Stores time-card work records through the work record''s save, listing the cards not stored. Called by the time-card import window.';
