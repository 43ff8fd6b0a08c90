-- The tokens of an insurance-file item expression (one a line), checked: operands "@P" + a salary item of
-- the company, numbers, and the operators " + ", " - ", " * ", " / " between them. Raises on anything
-- else, naming the token's place; the tokens are text that only dbo.Fun_Fee_InsuranceItemValues reads.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceTokens(p_company integer, p_list text)
RETURNS text[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_tokens text[] := ARRAY(SELECT btrim(t) FROM regexp_split_to_table(coalesce(p_list, ''), E'\r?\n') t
                              WHERE btrim(t) <> '');
    v_token text;
    v_place integer := 0;
BEGIN
    FOREACH v_token IN ARRAY v_tokens LOOP
        v_place := v_place + 1;
        IF v_place % 2 = 0 THEN
            CONTINUE WHEN v_token IN ('+', '-', '*', '/');
        ELSIF v_token ~ '^[0-9]+(\.[0-9]+)?$' THEN
            CONTINUE;
        ELSIF v_token ~ '^@P[0-9]{1,6}$'
              AND EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster
                           WHERE Company = p_company AND BehoofCode = substr(v_token, 3)::integer) THEN
            CONTINUE;
        END IF;
        RAISE EXCEPTION 'عبارت محاسباتی نامعتبر است (جزء %: %)', v_place, v_token USING ERRCODE = 'check_violation';
    END LOOP;
    IF v_place % 2 = 0 AND v_place > 0 THEN
        RAISE EXCEPTION 'عبارت محاسباتی نامعتبر است (جزء %: %)', v_place, v_token USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_tokens;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_InsuranceTokens(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceTokens(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceTokens IS
    'Checks an insurance-file item expression''s tokens against the company''s salary items and returns them. Called by dbo.Trg_Fee_ItemsInsurance_Rules and dbo.Fun_Fee_InsuranceItemValues.';
