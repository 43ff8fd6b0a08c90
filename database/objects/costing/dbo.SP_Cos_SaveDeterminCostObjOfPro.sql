-- Saves the joint and by-product weights of a head product at a station in a period (p_recno 0: a new one)
-- from the user's working lines (window 1), under right 7404: each line must be a component of the head;
-- its weight coefficient is the component's own (Tbl_Clr_DefineMasterSemi), its forecast weight the
-- coefficient times the head's weight over 100, its sale value the sale price times the coefficient over 100
-- in whole rials. The head's cost is shared in proportion to the sale values (to the coefficients when every
-- sale value is 0) in whole rials, the last component taking what the rounding left, so the shares add up to
-- the cost; a component's direct-material rate is its share over its forecast weight (3 decimals). Returns
-- the determination's key. p_source, in the warehouse's variant, is the consumption issue row (kind 1121) the
-- head came from: its item must be the head and no other determination may use it. A component whose
-- warehouse document is issued stays until that document is deleted. p_version: the version of the stored
-- determination ('cos.joint', its components included) its window read; one changed since is refused
-- (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveDeterminCostObjOfPro(integer, integer, integer, integer, integer, integer,
    numeric, numeric);
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveDeterminCostObjOfPro(integer, integer, integer, integer, integer, integer,
    numeric, numeric, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveDeterminCostObjOfPro(p_company integer, p_user integer, p_recno integer,
                                                              p_station integer, p_period integer, p_head integer,
                                                              p_price numeric, p_weight numeric,
                                                              p_source integer DEFAULT NULL,
                                                              p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_recno integer := coalesce(p_recno, 0);
    v_year varchar(10);
    v_basis numeric;
    v_shares numeric[];
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7404);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF coalesce(p_price, 0) <= 0 THEN
        RAISE EXCEPTION 'بهاء استاندارد مواداوليه را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_weight, 0) <= 0 THEN
        RAISE EXCEPTION 'وزن و حجم را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineMasterSemi m WHERE m.Company = p_company AND m.RNGroups = p_head)
    THEN
        RAISE EXCEPTION 'سرگروه اجزایی ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_source IS NOT NULL THEN
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DetailDocument d
                         JOIN dbo.Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                        WHERE d.Company = p_company AND d.DRecNo = p_source AND h.IndexDocument = 1121
                          AND d.RNObject = p_head) THEN
            RAISE EXCEPTION 'سند مبنا حواله مصرف سرگروه نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro h
                    WHERE h.Company = p_company AND h.ClrDocumentRefDRecNo = p_source AND h.RecNo <> v_recno) THEN
            RAISE EXCEPTION 'این حواله مبنای سرگروه دیگری است.' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    CREATE TEMP TABLE Tmp_Cos_Joint ON COMMIT DROP AS
    SELECT row_number() OVER (ORDER BY t.Row, t.AutoNumber) AS n, t.Row, t.RNObject, m.Ratio,
           round(m.Ratio * p_weight / 100.0, 6) AS WeightPor, greatest(coalesce(t.SalePrice, 0), 0) AS SalePrice,
           round(greatest(coalesce(t.SalePrice, 0), 0) * m.Ratio / 100.0, 0) AS ScaleCost,
           0::numeric AS ScaleObject, m.RecNo IS NULL AS Foreign_
      FROM dbo.Tbl_Cos_TempOperation t
      LEFT JOIN dbo.Tbl_Clr_DefineMasterSemi m ON m.Company = t.Company AND m.RNGroups = p_head
                                              AND m.RNObject = t.RNObject
     WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 1 AND t.RNObject IS NOT NULL;
    IF NOT EXISTS (SELECT 1 FROM Tmp_Cos_Joint) THEN
        RAISE EXCEPTION 'اجزاء سرگروه را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_Joint j WHERE j.Foreign_) THEN
        RAISE EXCEPTION 'کالا از اجزاء سرگروه نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_Joint j GROUP BY j.RNObject HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'کالا تکراری است.' USING ERRCODE = 'unique_violation';
    END IF;
    -- Each share is the cost times the line's basis over the basis total; the last one closes the total.
    SELECT sum(j.ScaleCost) INTO v_basis FROM Tmp_Cos_Joint j;
    IF v_basis = 0 THEN
        UPDATE Tmp_Cos_Joint SET ScaleCost = 0;
    END IF;
    UPDATE Tmp_Cos_Joint j
       SET ScaleObject = round(p_price * CASE WHEN v_basis = 0 THEN j.Ratio ELSE j.ScaleCost END
                               / nullif(CASE WHEN v_basis = 0 THEN (SELECT sum(x.Ratio) FROM Tmp_Cos_Joint x)
                                             ELSE v_basis END, 0), 0);
    UPDATE Tmp_Cos_Joint j
       SET ScaleObject = j.ScaleObject + p_price - (SELECT sum(x.ScaleObject) FROM Tmp_Cos_Joint x)
     WHERE j.n = (SELECT max(x.n) FROM Tmp_Cos_Joint x);

    -- A component whose warehouse document stands stays, and so does its head.
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
                 JOIN dbo.Tbl_Clr_HeadDocument c ON c.Company = d.Company AND c.RecNo = d.ClrDocumentAdvertRecNo
                WHERE d.Company = p_company AND d.RefRecNo = v_recno
                  AND (d.RNObject <> ALL (SELECT j.RNObject FROM Tmp_Cos_Joint j)
                       OR (SELECT h.RNHeadObject FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro h
                            WHERE h.Company = p_company AND h.RecNo = v_recno) IS DISTINCT FROM p_head)) THEN
        RAISE EXCEPTION 'برای این جزء سند انبار صادر شده است؛ ابتدا سند انبار را حذف کنید.'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT p.FiscalYear INTO v_year FROM dbo.Tbl_Clr_StandardPeriod p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    IF v_recno <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('cos.joint', p_company, ARRAY[v_recno::text], p_version);
    END IF;
    IF v_recno = 0 THEN
        INSERT INTO dbo.Tbl_Cos_HeadDeterminCostObjOfPro (Company, FiscalYear, RNStation, RNGroupFormal, RNPeriod,
                                                          RNHeadObject, Price, Weight, ClrDocumentRefDRecNo)
        SELECT p_company, v_year, p_station, c.RNGroupFormal, p_period, p_head, p_price, p_weight, p_source
          FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station
        RETURNING RecNo INTO v_recno;
    ELSE
        UPDATE dbo.Tbl_Cos_HeadDeterminCostObjOfPro h
           SET FiscalYear = v_year, RNStation = p_station, RNGroupFormal = c.RNGroupFormal, RNPeriod = p_period,
               RNHeadObject = p_head, Price = p_price, Weight = p_weight, ClrDocumentRefDRecNo = p_source
          FROM dbo.Tbl_Acc_DefineCostCenter c
         WHERE h.Company = p_company AND h.RecNo = v_recno AND c.Company = p_company AND c.RecNo = p_station;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'اطلاعات مورد نظر یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    DELETE FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
     WHERE d.Company = p_company AND d.RefRecNo = v_recno
       AND NOT EXISTS (SELECT 1 FROM Tmp_Cos_Joint j WHERE j.RNObject = d.RNObject);
    INSERT INTO dbo.Tbl_Cos_DetailDeterminCostObjOfPro AS d (Company, RefRecNo, Row, RNObject, Ratio, SalePrice,
                                                             ScaleCost, ScaleObject, WeightPor, FEEObject)
    SELECT p_company, v_recno, j.n, j.RNObject, j.Ratio, j.SalePrice, j.ScaleCost, j.ScaleObject, j.WeightPor,
           CASE WHEN j.WeightPor = 0 THEN 0 ELSE round(j.ScaleObject / j.WeightPor, 3) END
      FROM Tmp_Cos_Joint j
    ON CONFLICT (Company, RefRecNo, RNObject) DO UPDATE
       SET Row = EXCLUDED.Row, Ratio = EXCLUDED.Ratio, SalePrice = EXCLUDED.SalePrice,
           ScaleCost = EXCLUDED.ScaleCost, ScaleObject = EXCLUDED.ScaleObject, WeightPor = EXCLUDED.WeightPor,
           FEEObject = EXCLUDED.FEEObject;
    DROP TABLE Tmp_Cos_Joint;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveDeterminCostObjOfPro(integer, integer, integer, integer, integer, integer,
    numeric, numeric, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveDeterminCostObjOfPro(integer, integer, integer, integer, integer, integer,
    numeric, numeric, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveDeterminCostObjOfPro IS
    'Saves a head product''s joint and by-product weights and shares its cost (right 7404). Called by TForm_Cos_DeterminCostObjOfPro.';
