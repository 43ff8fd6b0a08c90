-- Saves a sale agent of the session's company: a new one (p_recno 0) under right 3002 and only in the
-- primary company, an edit under right 3003. The agent is a person (p_kind 2) or a company (3) of the
-- detail accounts, p_formal its key. The checks are the window's, in its order, with its messages; the
-- in-use rule is the table's trigger. p_version: the version of the agent ('sal.seller') its window read;
-- a stored agent changed since is refused (SQLSTATE TV001). Returns the agent's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveSeller(integer, integer, text, integer, integer, text, text, boolean, boolean,
                                          integer, boolean, text);
CREATE OR REPLACE FUNCTION Sal.SP_SaveSeller(p_company integer, p_recno integer, p_code text, p_kind integer,
                                             p_formal integer, p_national text, p_economic text,
                                             p_lock_national boolean, p_lock_economic boolean,
                                             p_index_kind integer, p_active boolean, p_title text DEFAULT NULL,
                                             p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer := coalesce(p_recno, 0);
    v_length integer;
    v_code text := btrim(coalesce(p_code, ''));
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_recno = 0 THEN 3002 ELSE 3003 END);
    IF v_recno <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('sal.seller', p_company, ARRAY[v_recno::text], p_version);
    END IF;
    IF v_recno = 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = p_company AND IsPrimary = 1) THEN
        RAISE EXCEPTION 'واسط فروش فقط در شرکت اصلی تعریف می شود.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT SalLenSeller INTO v_length FROM Main.Tbl_SystemManager WHERE Company = p_company;
    v_length := coalesce(v_length, 6);
    IF v_code = '' THEN
        RAISE EXCEPTION 'لطفا کد را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF v_code !~ '^[0-9]+$' OR length(v_code) <> v_length THEN
        RAISE EXCEPTION 'فرمت استاندارد کد % رقمي مي باشد.', v_length USING ERRCODE = 'check_violation';
    ELSIF p_formal IS NULL OR p_kind IS NULL OR p_kind NOT IN (2, 3)
          OR NOT EXISTS (SELECT 1 FROM dbo.View_Acc_ListFormal f
                          WHERE f.Company = p_company AND f.RecNo = p_formal AND f.StateFormal = p_kind) THEN
        RAISE EXCEPTION '% را انتخاب کنيد.', coalesce(nullif(p_title, ''), 'واسط فروش') USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_DefineSeller s
                   WHERE s.Company = p_company AND s.SellerCode = v_code AND s.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'کد تکراري مي باشد' USING ERRCODE = 'unique_violation';
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_DefineSeller s
                   WHERE s.Company = p_company AND s.RecNo <> v_recno AND coalesce(s.RNPersona, s.RNCompany) = p_formal) THEN
        RAISE EXCEPTION 'شخص یا شرکت انتخابی واسط فروش دیگری است.' USING ERRCODE = 'unique_violation';
    END IF;

    IF v_recno = 0 THEN
        v_recno := Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_DefineSeller');
        INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona, RNCompany, NationalCode, EconomicCode,
                                          LockNational, LockEconomic, IndexKind, IsActive)
        VALUES (p_company, v_recno, v_code, CASE WHEN p_kind = 2 THEN p_formal END,
                CASE WHEN p_kind = 3 THEN p_formal END, nullif(btrim(p_national), ''), nullif(btrim(p_economic), ''),
                p_lock_national::integer, p_lock_economic::integer, p_index_kind, p_active::integer);
    ELSE
        UPDATE Sal.Tbl_DefineSeller
           SET SellerCode = v_code, RNPersona = CASE WHEN p_kind = 2 THEN p_formal END,
               RNCompany = CASE WHEN p_kind = 3 THEN p_formal END, NationalCode = nullif(btrim(p_national), ''),
               EconomicCode = nullif(btrim(p_economic), ''), LockNational = p_lock_national::integer,
               LockEconomic = p_lock_economic::integer, IndexKind = p_index_kind, IsActive = p_active::integer
         WHERE Company = p_company AND RecNo = v_recno;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'واسط انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveSeller(integer, integer, text, integer, integer, text, text, boolean, boolean,
                                         integer, boolean, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveSeller(integer, integer, text, integer, integer, text, text, boolean, boolean,
                                            integer, boolean, text, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_SaveSeller IS
    'Saves a sale agent of the session''s company (new under right 3002 in the primary company, edit under 3003); returns its key.';
