-- Prices the contractor's product receipts listed (document rows, in their order) at the rate the cost
-- report gives them, worked out here again and never taken from the caller: each receipt confirmed and not
-- yet posted (states 2 to 4) loses its price rows and takes one actual price, rate times quantity, through
-- the hand price's save (the pricing right of its kind, its warehouse, the row's lock and every check of a
-- price change); the others are passed over. A receipt without a positive rate refuses the whole call.
-- Right 1274 too; the items' pricing locks are taken first, in item order, so a pricing run waits or is
-- waited for. Returns the number of receipts priced.
DROP FUNCTION IF EXISTS Clr.SP_DocumentPrice_Contracting(integer[], integer);
CREATE FUNCTION Clr.SP_DocumentPrice_Contracting(p_rows integer[], p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_actor.Company) c);
    v_object integer;
    v_row record;
    v_price record;
    v_done integer := 0;
BEGIN
    PERFORM Clr.SP_RequireRight(1274);
    IF coalesce(cardinality(p_rows), 0) = 0 THEN
        RAISE EXCEPTION 'سندی انتخاب نشده است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    FOR v_object IN SELECT DISTINCT d.RNObject FROM Tbl_Clr_DetailDocument d
                     WHERE d.Company = v_actor.Company AND d.DRecNo = ANY (p_rows) ORDER BY 1 LOOP
        PERFORM Clr.SP_LockPricing(v_actor.Company, v_object);
    END LOOP;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_ContractorRates (Line integer, DRecNo integer, DIndexState integer,
        DocumentDate varchar, RNObject integer, Value numeric, ReatCost numeric) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_ContractorRates');
    TRUNCATE pg_temp.Tmp_Clr_ContractorRates;
    INSERT INTO pg_temp.Tmp_Clr_ContractorRates
    SELECT l.n, r.DRecNo, r.DIndexState, r.DocumentDate, r.RNObject, r.Value, r.ReatCost
      FROM unnest(p_rows) WITH ORDINALITY AS l(DRecNo, n)
      LEFT JOIN Clr.Fun_ContractorCostRows(v_actor.Company, v_cellars, NULL, NULL, NULL, NULL, p_rows) r
        ON r.DRecNo = l.DRecNo;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_ContractorRates t WHERE t.RNObject IS NULL) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    FOR v_row IN SELECT t.*, o.NameObject FROM pg_temp.Tmp_Clr_ContractorRates t
                   JOIN Tbl_Clr_DefineObject o ON o.Company = v_actor.Company AND o.RecNo = t.RNObject
                  WHERE t.DIndexState BETWEEN 2 AND 4 ORDER BY t.Line LOOP
        IF coalesce(v_row.ReatCost, 0) <= 0 THEN
            RAISE EXCEPTION '%', 'برای کالای "' || v_row.NameObject || '" نرخ واقعی وارد نشده است'
                USING ERRCODE = 'check_violation';
        END IF;
        FOR v_price IN SELECT x.RecNo FROM Tbl_Clr_DetailPrice x
                        WHERE x.Company = v_actor.Company AND x.RefRecNo = v_row.DRecNo
                        ORDER BY x.IndexKind DESC, x.RecNo DESC LOOP
            PERFORM Clr.SP_DeletePrice(v_price.RecNo, p_company);
        END LOOP;
        PERFORM Clr.SP_SavePrice(v_row.DRecNo, 2, 0,
                                 jsonb_build_object('date', v_row.DocumentDate, 'ratefactor', v_row.ReatCost,
                                                    'totfactor', round(v_row.ReatCost * v_row.Value, 3)),
                                 p_company);
        v_done := v_done + 1;
    END LOOP;
    RETURN v_done;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DocumentPrice_Contracting(integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DocumentPrice_Contracting(integer[], integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DocumentPrice_Contracting IS
    'Prices contractor product receipts at their wage and material rate, in one transaction. Called by TForm_Clr_ReportCostcontractingMaterials (warehouse/reports).';
