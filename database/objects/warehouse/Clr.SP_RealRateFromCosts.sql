-- The real rates of the marked rate rows (p_rates, Tbl_Clr_RealRate.RecNo) of a standard period taken from
-- cost accounting's actual cost of one unit of the period's product lines (dbo.Fun_Cos_ProductCostLines,
-- form 22 actual, every share), matched by product, method and station with nulls as 0: the main-unit rate
-- is that cost and the second-unit rate the cost over Equal times Each (either not above 0 counting 1).
-- Runs with the caller's rights, so the cost lines a user may not read stay out; each rate is written
-- through Clr.SP_SaveCostRate (right 1399, refused for a rate the stock card uses), all or nothing in the
-- caller's transaction. A marked row with no cost line keeps its rates. Returns the rows changed.
CREATE OR REPLACE FUNCTION Clr.SP_RealRateFromCosts(p_period integer, p_rates integer[])
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_row record;
    v_count integer := 0;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(1399) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 1399';
    END IF;
    FOR v_row IN
        SELECT r.RecNo, l.ScaleCost,
               l.ScaleCost / CASE WHEN o.Equal > 0 THEN o.Equal ELSE 1 END
                           * CASE WHEN o.Each > 0 THEN o.Each ELSE 1 END AS SecondRate
          FROM Tbl_Clr_RealRate r
          JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
          JOIN LATERAL (SELECT c.ScaleCost
                          FROM dbo.Fun_Cos_ProductCostLines(v_company, p_period, 0, 22, 1, true) c
                         WHERE c.RNProduct = r.RNObject AND coalesce(c.RNStation, 0) = r.RNStation
                           AND CASE WHEN c.MethodsCode ~ '^[0-9]+$' THEN c.MethodsCode::integer ELSE 0 END
                               = r.MethodsCode
                         ORDER BY c.LineNo LIMIT 1) l ON true
         WHERE r.Company = v_company AND r.RNPeriod = p_period AND r.RecNo = ANY (coalesce(p_rates, '{}'))
         ORDER BY r.RecNo
    LOOP
        PERFORM Clr.SP_SaveCostRate(2, v_row.RecNo, coalesce(v_row.ScaleCost, 0)::text,
                                    coalesce(v_row.SecondRate, 0)::text);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RealRateFromCosts(integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_RealRateFromCosts(integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RealRateFromCosts IS
    'Takes the marked real rates of a period from cost accounting''s actual unit costs. Called by TForm_Clr_RealRate.';
