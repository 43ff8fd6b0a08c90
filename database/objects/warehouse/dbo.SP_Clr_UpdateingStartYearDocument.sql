-- The year-opening update of the warehouse document window (kind 1001): for the listed opening documents of
-- the session's company and fiscal year p_fiscal_year, the rows' counterpart, cost centre and project (those
-- chosen, with their groups) are transferred (p_operation 0) or deleted (1). A transfer gives each row what
-- the stock it opens came in with: the value its base row of the previous year carries (the closing row it
-- was issued from), else that of the latest receipt of the previous fiscal year of the same warehouse, item
-- and attribute text that carries one; a row with no such source keeps its own. Held for every writer: kind
-- 1001's edit right (1056), the right to issue documents in the document's warehouse, the document readable
-- and not being edited elsewhere, and none of its rows posted to the ledger. Confirmed rows change only in
-- these columns (the rule 'Clr.OpeningDimensions' of the rows' state trigger). Returns the rows changed.
DROP FUNCTION IF EXISTS dbo.SP_Clr_UpdateingStartYearDocument(text, integer[], boolean, boolean, boolean, integer);
CREATE FUNCTION dbo.SP_Clr_UpdateingStartYearDocument(p_fiscal_year text, p_documents integer[], p_formal boolean,
                                                      p_costcenter boolean, p_project boolean, p_operation integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_before text;
    v_recno integer;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_count integer := 0;
    v_rows integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1056);
    IF p_operation IS NULL OR p_operation NOT IN (0, 1) THEN
        RAISE EXCEPTION 'نوع عملیات را مشخص کنید' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT (coalesce(p_formal, false) OR coalesce(p_costcenter, false) OR coalesce(p_project, false)) THEN
        RAISE EXCEPTION 'نوع اطلاعات را مشخص کنید' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT max(y.StartFiscalYear) INTO v_before FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear < p_fiscal_year;
    PERFORM Main.SP_SwitchRule('Clr.OpeningDimensions', true);
    -- In key order, so that two updates over the same documents wait for each other rather than deadlock.
    FOR v_recno IN SELECT DISTINCT d FROM unnest(coalesce(p_documents, '{}')) d WHERE d > 0 ORDER BY 1 LOOP
        h := Clr.Fun_LockedHeader(v_company, v_actor.UserID, v_recno);
        IF h.IndexDocument <> 1001 OR h.FiscalYear IS DISTINCT FROM p_fiscal_year THEN
            RAISE EXCEPTION 'سند انتخابی سند ابتدای دوره این سال مالی نمی باشد.' USING ERRCODE = 'check_violation',
                DETAIL = format('document %s', v_recno);
        END IF;
        PERFORM Clr.SP_RequireCellarRight(h.RNCellar, 'InsertDocument');
        IF h.IndexState >= 4 OR EXISTS (
               SELECT 1 FROM Tbl_Clr_DetailDocument d
                WHERE d.Company = v_company AND d.RefRecNo = v_recno
                  AND (d.DIndexState >= 4 OR coalesce(d.RNAccounting, 0) > 0
                       OR EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c WHERE c.Company = d.Company
                                     AND c.RefDRecNo = d.DRecNo AND coalesce(c.AdvertNo, 0) > 0))) THEN
            RAISE EXCEPTION 'سند انتخابی در وضعیت حسابداری است و امکان تغییر ندارد.' USING ERRCODE = 'check_violation',
                DETAIL = format('document %s', v_recno);
        END IF;
        IF p_operation = 1 THEN
            UPDATE Tbl_Clr_DetailDocument d
               SET RNDFormal = CASE WHEN p_formal THEN NULL ELSE d.RNDFormal END,
                   DRNGroupFormal = CASE WHEN p_formal THEN NULL ELSE d.DRNGroupFormal END,
                   RNDCostCenter = CASE WHEN p_costcenter THEN NULL ELSE d.RNDCostCenter END,
                   DRNGroupCostFormal = CASE WHEN p_costcenter THEN NULL ELSE d.DRNGroupCostFormal END,
                   RNDProject = CASE WHEN p_project THEN NULL ELSE d.RNDProject END,
                   DRNGroupProjectFormal = CASE WHEN p_project THEN NULL ELSE d.DRNGroupProjectFormal END
             WHERE d.Company = v_company AND d.RefRecNo = v_recno
               AND ((p_formal AND (d.RNDFormal IS NOT NULL OR d.DRNGroupFormal IS NOT NULL))
                    OR (p_costcenter AND (d.RNDCostCenter IS NOT NULL OR d.DRNGroupCostFormal IS NOT NULL))
                    OR (p_project AND (d.RNDProject IS NOT NULL OR d.DRNGroupProjectFormal IS NOT NULL)));
        ELSE
            -- Each row's candidate sources, best first; each chosen column from the first that carries it.
            WITH s AS (
                SELECT d.DRecNo, f.RNDFormal, f.DRNGroupFormal, f.RNDCostCenter, f.DRNGroupCostFormal, f.RNDProject,
                       f.DRNGroupProjectFormal
                  FROM Tbl_Clr_DetailDocument d
                 CROSS JOIN LATERAL (
                       SELECT (array_agg(c.RNDFormal ORDER BY c.k) FILTER (WHERE p_formal AND c.RNDFormal IS NOT NULL))[1]
                                  AS RNDFormal,
                              (array_agg(c.DRNGroupFormal ORDER BY c.k)
                                  FILTER (WHERE p_formal AND c.RNDFormal IS NOT NULL))[1] AS DRNGroupFormal,
                              (array_agg(c.RNDCostCenter ORDER BY c.k)
                                  FILTER (WHERE p_costcenter AND c.RNDCostCenter IS NOT NULL))[1] AS RNDCostCenter,
                              (array_agg(c.DRNGroupCostFormal ORDER BY c.k)
                                  FILTER (WHERE p_costcenter AND c.RNDCostCenter IS NOT NULL))[1] AS DRNGroupCostFormal,
                              (array_agg(c.RNDProject ORDER BY c.k)
                                  FILTER (WHERE p_project AND c.RNDProject IS NOT NULL))[1] AS RNDProject,
                              (array_agg(c.DRNGroupProjectFormal ORDER BY c.k)
                                  FILTER (WHERE p_project AND c.RNDProject IS NOT NULL))[1] AS DRNGroupProjectFormal
                         FROM (SELECT x.RNDFormal, x.DRNGroupFormal, x.RNDCostCenter, x.DRNGroupCostFormal,
                                      x.RNDProject, x.DRNGroupProjectFormal,
                                      row_number() OVER (ORDER BY coalesce(x.DRecNo = d.RecNoAdvert, false) DESC,
                                                                  x.DDocumentDate DESC, x.DDayNo DESC, x.DRecNo DESC) AS k
                                 FROM Tbl_Clr_DetailDocument x
                                WHERE x.Company = v_company
                                  AND (x.DRecNo = d.RecNoAdvert
                                       OR (x.DFiscalYear = v_before AND x.DRNCellar = h.RNCellar
                                           AND x.RNObject = d.RNObject
                                           AND coalesce(x.SerialObject, '') = coalesce(d.SerialObject, '')
                                           AND Clr.Fun_KindDirection(x.DIndexDocument) = 1))) c) f
                 WHERE d.Company = v_company AND d.RefRecNo = v_recno AND v_before IS NOT NULL)
            UPDATE Tbl_Clr_DetailDocument d
               SET RNDFormal = coalesce(s.RNDFormal, d.RNDFormal),
                   DRNGroupFormal = CASE WHEN s.RNDFormal IS NOT NULL THEN s.DRNGroupFormal ELSE d.DRNGroupFormal END,
                   RNDCostCenter = coalesce(s.RNDCostCenter, d.RNDCostCenter),
                   DRNGroupCostFormal = CASE WHEN s.RNDCostCenter IS NOT NULL THEN s.DRNGroupCostFormal
                                             ELSE d.DRNGroupCostFormal END,
                   RNDProject = coalesce(s.RNDProject, d.RNDProject),
                   DRNGroupProjectFormal = CASE WHEN s.RNDProject IS NOT NULL THEN s.DRNGroupProjectFormal
                                                ELSE d.DRNGroupProjectFormal END
              FROM s
             WHERE d.Company = v_company AND d.DRecNo = s.DRecNo
               AND (s.RNDFormal IS DISTINCT FROM d.RNDFormal AND s.RNDFormal IS NOT NULL
                    OR s.RNDCostCenter IS DISTINCT FROM d.RNDCostCenter AND s.RNDCostCenter IS NOT NULL
                    OR s.RNDProject IS DISTINCT FROM d.RNDProject AND s.RNDProject IS NOT NULL);
        END IF;
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        v_count := v_count + v_rows;
    END LOOP;
    PERFORM Main.SP_SwitchRule('Clr.OpeningDimensions', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_UpdateingStartYearDocument(text, integer[], boolean, boolean, boolean, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_UpdateingStartYearDocument(text, integer[], boolean, boolean, boolean, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_UpdateingStartYearDocument IS
    'Transfers or deletes the counterpart, cost centre and project of the rows of year-opening warehouse documents. Called by the warehouse document window''s year-opening panel.';
