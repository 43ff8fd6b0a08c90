-- Replaces the components of a master product (right 13591) with the rows given, in the caller's
-- transaction: each an item of the company, not the master product itself, once, and no component of
-- another master product; their shares (exact) total 100, unless there are none. Saves of the company's
-- master products queue on one lock, so an item cannot become a component of two at once.
-- p_rows: [{RNObject, Ratio, Overheadtime, Timewage}]. p_version: the version of the master product's
-- components ('clr.mastersemi') its window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDefineMasterSemi(integer, jsonb, integer);
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDefineMasterSemi(integer, jsonb, integer, bigint);
CREATE FUNCTION dbo.SP_Clr_SaveDefineMasterSemi(p_master integer, p_rows jsonb, p_company integer DEFAULT NULL,
                                                p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_bad record;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Clr.SP_RequireRight(13591);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('Tbl_Clr_DefineMasterSemi'));
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.RecNo = p_master) THEN
        RAISE EXCEPTION 'لطفا محصول سرگروه را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('clr.mastersemi', v_company, ARRAY[p_master::text], p_version);
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_MasterSemi (Line integer, RNObject integer, Ratio numeric,
        Overheadtime numeric, Timewage numeric) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_MasterSemi');
    TRUNCATE pg_temp.Tmp_Clr_MasterSemi;
    INSERT INTO pg_temp.Tmp_Clr_MasterSemi
    SELECT x.n, o.RecNo, coalesce(Clr.Fun_Number(x.r ->> 'ratio'), 0), coalesce(Clr.Fun_Number(x.r ->> 'overheadtime'), 0),
           coalesce(Clr.Fun_Number(x.r ->> 'timewage'), 0)
      FROM jsonb_array_elements(Clr.Fun_LowerKeys(coalesce(p_rows, '[]'))) WITH ORDINALITY AS x(r, n)
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = nullif(x.r ->> 'rnobject', '')::integer;
    SELECT q.Line, q.Message INTO v_bad FROM (
        SELECT t.Line, 1 AS Step, 'کد کالا را وارد کنید' AS Message FROM pg_temp.Tmp_Clr_MasterSemi t
         WHERE t.RNObject IS NULL
        UNION ALL
        SELECT t.Line, 2, 'محصول سرگروه نمی تواند جزء خودش باشد.' FROM pg_temp.Tmp_Clr_MasterSemi t
         WHERE t.RNObject = p_master
        UNION ALL
        SELECT t.Line, 3, 'کالا تکراری است.' FROM pg_temp.Tmp_Clr_MasterSemi t
         WHERE EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_MasterSemi e WHERE e.RNObject = t.RNObject AND e.Line < t.Line)
        UNION ALL
        SELECT t.Line, 4, 'این کالا جزء محصول سرگروه دیگری است.' FROM pg_temp.Tmp_Clr_MasterSemi t
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DefineMasterSemi m WHERE m.Company = v_company
                          AND m.RNObject = t.RNObject AND m.RNGroups <> p_master)
        UNION ALL
        SELECT t.Line, 5, 'ضریب وزنی نمی تواند منفی باشد.' FROM pg_temp.Tmp_Clr_MasterSemi t WHERE t.Ratio < 0) q
     ORDER BY q.Line, q.Step LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text;
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_MasterSemi;
    IF v_count > 0 AND (SELECT sum(t.Ratio) FROM pg_temp.Tmp_Clr_MasterSemi t) <> 100 THEN
        RAISE EXCEPTION '.جمع ضریب وزنی ها بایستی 100باشد' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Clr_DefineMasterSemi m WHERE m.Company = v_company AND m.RNGroups = p_master;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Clr_DefineMasterSemi', v_count);
        INSERT INTO Tbl_Clr_DefineMasterSemi (RecNo, Company, RNGroups, RNObject, Ratio, Overheadtime, Timewage)
        SELECT v_key + t.Line - 1, v_company, p_master, t.RNObject, t.Ratio, t.Overheadtime, t.Timewage
          FROM pg_temp.Tmp_Clr_MasterSemi t;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveDefineMasterSemi(integer, jsonb, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SaveDefineMasterSemi(integer, jsonb, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_SaveDefineMasterSemi IS
    'Replaces a master product''s components and their shares, refused when they changed since read. Called by the master products window.';
