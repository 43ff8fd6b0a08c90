-- Saves a salary item's formula for an employment type and insurance (right 656): the main formula (or,
-- with p_ceiling, its ceiling) of the dated settings row p_fromdate, or of a new row dated p_newdate when
-- p_fromdate is null. The token list, its descriptions and the merged lines are kept as given, as text that
-- is never run; an empty main formula is stored as null. A formula that would close a ring of items through
-- the pair's formulas ("@P1" naming "@P2" naming "@P1") is refused. p_version: the version of the item's
-- settings ('fee.itemsettings') the window read with a stored row; one changed since is refused (SQLSTATE
-- TV001). Returns the row's FromDate.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveItemFormula(integer, integer, integer, integer, varchar, varchar, boolean,
                                                   text, text, text);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveItemFormula(p_company integer, p_behoof integer, p_employee integer,
                                                      p_insurance integer, p_fromdate varchar, p_newdate varchar,
                                                      p_ceiling boolean, p_list text, p_des text, p_merge text,
                                                      p_version bigint DEFAULT NULL)
RETURNS varchar LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_date varchar := p_fromdate;
    v_ring integer[];
    v_empty constant boolean := btrim(coalesce(p_list, '')) = '';
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 656);
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- The pair's formulas are checked against what is committed, one save at a time.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_BehoofDetail:' || p_company),
                                  hashtext(p_employee || ':' || p_insurance));
    IF p_fromdate IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('fee.itemsettings', p_company,
                                           ARRAY[p_behoof::text, p_employee::text, p_insurance::text], p_version);
    END IF;
    IF NOT p_ceiling THEN
        SELECT dbo.Fun_Fee_FormulaRing(p_behoof, jsonb_object_agg(l.BehoofCode, l.Lists)) INTO v_ring
          FROM (SELECT d.BehoofCode, jsonb_agg(coalesce(d.FormulList, '')) AS Lists
                  FROM Tbl_Fee_BehoofDetail d
                 WHERE d.Company = p_company AND d.EmployeeCode = p_employee AND d.CodeInsurance = p_insurance
                   AND d.BehoofCode <> p_behoof
                 GROUP BY d.BehoofCode
                UNION ALL
                SELECT p_behoof, jsonb_build_array(coalesce(p_list, ''))) l;
        IF v_ring IS NOT NULL THEN
            RAISE EXCEPTION 'فرمول عاملها حلقه می سازد: %',
                (SELECT string_agg('P' || c, ' ← ' ORDER BY n) FROM unnest(v_ring) WITH ORDINALITY u(c, n))
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_date IS NULL THEN
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_newdate), false) THEN
            RAISE EXCEPTION 'لطفا تاریخ اعمال فرمول را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        -- A new dated row of the item's formula is this save's, under the formula right asked above.
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofdetail', true);
        INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, FormViewNO,
                                          CalculateNO, FishViewNO)
        VALUES (p_company, p_behoof, p_employee, p_insurance, p_newdate, -1, -1, -1);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofdetail', false);
        v_date := p_newdate;
    END IF;
    IF p_ceiling THEN
        UPDATE Tbl_Fee_BehoofDetail
           SET FormulCeil = coalesce(p_list, ''), FormulCeilDes = coalesce(p_des, ''), FormulCeilMerge = coalesce(p_merge, '')
         WHERE Company = p_company AND BehoofCode = p_behoof AND EmployeeCode = p_employee
           AND CodeInsurance = p_insurance AND FromDate = v_date;
    ELSE
        UPDATE Tbl_Fee_BehoofDetail
           SET FormulList = CASE WHEN v_empty THEN NULL ELSE p_list END,
               FormulDesList = CASE WHEN v_empty THEN NULL ELSE p_des END,
               FormulMerge = CASE WHEN v_empty THEN NULL ELSE p_merge END
         WHERE Company = p_company AND BehoofCode = p_behoof AND EmployeeCode = p_employee
           AND CodeInsurance = p_insurance AND FromDate = v_date;
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN v_date;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveItemFormula(integer, integer, integer, integer, varchar, varchar, boolean,
                                                  text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveItemFormula(integer, integer, integer, integer, varchar, varchar, boolean,
                                                     text, text, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveItemFormula IS
    'Saves a salary item''s formula or ceiling for an employment type and insurance, refusing a ring of items and a stored one changed since read. Called by the formula window.';
