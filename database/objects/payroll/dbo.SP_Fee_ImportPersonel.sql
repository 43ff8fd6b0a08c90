-- New persons from the rows of a workbook (p_rows: objects with Row, the sheet row, and the columns A to O as
-- texts), each tested as the personnel window would and stored through dbo.SP_Fee_SavePersonel; a row that
-- fails is left out and returned with its sheet row and the reason, the others stay. Right 664.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ImportPersonel(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r jsonb;
    v_len integer;
    v_a text; v_b text; v_c text; v_d text; v_i text; v_n text; v_g text; v_j text;
    v_rn integer;
    v_ci integer; v_di integer; v_ni integer;
    v_flags jsonb;
    v_bad text;
    v_code varchar;
    q constant text := '"';
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 664);
    SELECT coalesce(nullif(FeeLenPersonel, 0), 6) INTO v_len FROM Main.Tbl_SystemManager WHERE Company = p_company;
    v_len := coalesce(v_len, 6);
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        ErrorText := NULL;
        v_a := btrim(coalesce(r ->> 'A', '')); v_b := btrim(coalesce(r ->> 'B', ''));
        v_c := btrim(coalesce(r ->> 'C', '')); v_d := btrim(coalesce(r ->> 'D', ''));
        v_i := coalesce(r ->> 'I', ''); v_n := btrim(coalesce(r ->> 'N', ''));
        v_g := btrim(coalesce(r ->> 'G', '')); v_j := left(btrim(coalesce(r ->> 'J', '')), 10);
        v_rn := NULL; v_ci := NULL; v_di := NULL; v_ni := NULL;
        -- A place that is not a whole number is one that is not found.
        IF v_c ~ '^[0-9]{1,9}$' THEN v_ci := v_c::integer; END IF;
        IF v_d ~ '^[0-9]{1,9}$' THEN v_di := v_d::integer; END IF;
        IF v_n ~ '^[0-9]{1,9}$' THEN v_ni := v_n::integer; END IF;
        IF v_a = '' THEN
            ErrorText := ' کد پرسنلی وارد نشده است ';
        ELSIF EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_a) THEN
            ErrorText := ' کد پرسنلی ' || q || ' ' || v_a || ' ' || q || ' قبلا در سیستم وارد شده ';
        ELSIF length(v_a) <> v_len OR v_a !~ '^[0-9]+$' THEN
            ErrorText := ' طول کد پرسنلی' || q || ' ' || v_a || ' ' || q || ' با طول مشخص شده مغایرت دارد ';
        ELSIF v_b = '' THEN
            ErrorText := 'کد تفضیلی وارد نشده';
        ELSE
            SELECT RecNo INTO v_rn FROM Tbl_Acc_DefinePersona WHERE Company = p_company AND CodePersona = v_b;
            IF v_rn IS NULL THEN
                ErrorText := ' کد تفضیلی ' || q || ' ' || v_b || ' ' || q || 'نامعتبر می باشد ';
            ELSIF EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND RNFormal = v_rn) THEN
                ErrorText := ' کد تفضیلی ' || q || ' ' || v_b || ' ' || q || ' قبلا در سیستم وارد شده ';
            ELSIF v_c = '' THEN
                ErrorText := 'محل تولد وارد نشده';
            ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Main_Geography WHERE Company = p_company AND Parent = v_ci) THEN
                ErrorText := ' محل تولد ' || q || ' ' || v_c || ' ' || q || 'نامعتبر می باشد ';
            ELSIF v_d <> '' AND NOT EXISTS (SELECT 1 FROM Tbl_Main_Geography WHERE Company = p_company AND Parent = v_di) THEN
                ErrorText := ' محل صدور ' || q || ' ' || v_d || ' ' || q || 'نامعتبر می باشد ';
            ELSIF v_g = '' THEN
                ErrorText := 'شماره شناسنامه وارد نشده';
            ELSIF btrim(v_i) = '' THEN
                ErrorText := 'کد ملی وارد نشده';
            ELSIF EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND NationalCode = v_i) THEN
                ErrorText := ' کد ملی ' || q || ' ' || v_i || ' ' || q || ' قبلا در سیستم وارد شده ';
            ELSIF v_j = '' THEN
                ErrorText := 'تاریخ تولد وارد نشده';
            ELSIF v_n = '' THEN
                ErrorText := 'کد کشور وارد نشده';
            ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Main_Geography
                                   WHERE Company = p_company AND Child = 1 AND Parent = v_ni) THEN
                ErrorText := ' کد کشور ' || q || ' ' || v_n || ' ' || q || 'نامعتبر می باشد ';
            END IF;
        END IF;
        IF ErrorText IS NULL THEN
            -- The flags with their defaults; an empty L is an active person, as the rest of payroll reads 0.
            SELECT jsonb_object_agg(f.k, coalesce(nullif(btrim(r ->> f.col), ''), f.dflt)) INTO v_flags
              FROM (VALUES ('indexsex', 'E', '1'), ('indexsingle', 'F', '0'), ('indexdutystate', 'K', '0'),
                           ('activepersonel', 'L', '0'), ('iranian', 'M', '1')) AS f(k, col, dflt);
            SELECT string_agg(e.value, ', ') INTO v_bad FROM jsonb_each_text(v_flags) e
             WHERE CASE WHEN e.key = 'indexdutystate' THEN e.value NOT IN ('0', '1', '2', '3', '4', '5')
                        ELSE e.value NOT IN ('0', '1') END;
            IF v_bad IS NOT NULL THEN
                ErrorText := ' مقدار ' || q || ' ' || v_bad || ' ' || q || 'نامعتبر می باشد ';
            END IF;
        END IF;
        IF ErrorText IS NULL THEN
            BEGIN
                v_code := dbo.SP_Fee_SavePersonel(p_company, '', v_flags || jsonb_build_object(
                    'personelcode', v_a, 'rnformal', v_rn, 'birthplacecode', v_ci,
                    'emissionplacecode', coalesce(v_di, v_ci), 'certificate', v_g,
                    'certificateserial', btrim(coalesce(r ->> 'H', '')), 'nationalcode', v_i, 'birthdate', v_j,
                    'refcountery', v_ni, 'machinecode', btrim(coalesce(r ->> 'O', ''))),
                    NULL, NULL, NULL, '[]', '[]', '[]', '[]', '[]');
                UPDATE Tbl_Fee_DefinePersonel SET ActivePersonel = (v_flags ->> 'activepersonel')::smallint
                 WHERE Company = p_company AND PersonelCode = v_code;
            EXCEPTION WHEN raise_exception OR integrity_constraint_violation OR data_exception
                           OR no_data_found THEN
                ErrorText := ' ' || SQLERRM;
            END;
        END IF;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ImportPersonel(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ImportPersonel(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ImportPersonel IS
    'Imports persons from workbook rows, returning each refused row with its reason. Called by the personnel window.';
