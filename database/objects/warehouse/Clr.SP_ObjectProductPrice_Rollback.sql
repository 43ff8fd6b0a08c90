-- Takes back, from a date, the valuation of one production station's product receipts (1004, 1005) of an
-- item in one warehouse of a fiscal year: their engine-made stock-card rows go and those taken from their
-- price rows leave the costing (IsPrice 0); posted rows (AdvertNo set) stay; a row left without stock-card
-- rows goes back to confirmed (2) and its header follows. Nothing else of the item changes: it is refused,
-- with the product launcher's message, while an issue of the item in the warehouse from the date is already
-- valued (it would keep a value taken from the receipts). Called inside Clr.SP_ObjectPrice_Rollback (the
-- right and the item's lock held); needs the user's take-back flag on the warehouse. Returns the messages.
CREATE OR REPLACE FUNCTION Clr.SP_ObjectProductPrice_Rollback(p_company integer, p_user integer, p_start varchar,
                                                              p_cellar integer, p_object integer,
                                                              p_date varchar, p_station integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_msg text;
    v_rows integer[];
    v_heads integer[];
BEGIN
    PERFORM Clr.SP_RequirePricingCellar(p_cellar, 'Del_Pricing');
    SELECT format('برای کالای "%s" "%s" در سند "%s" شماره "%s" انبار "%s" سند حسابداری صادر شده یا خروجی '
                  'ها قیمت دارند است.', o.CodeObject, o.NameObject, coalesce(k.NameKind, ''), h.DocumentNo,
                  coalesce(c.NameCellar, '')) INTO v_msg
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.DIndexDocument
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
     WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
       AND d.DIndexDocument BETWEEN 1081 AND 1159 AND d.DIndexState >= 3 AND h.AutoPrice = 1
       AND h.FiscalYear = p_start AND h.DocumentDate COLLATE "C" >= p_date COLLATE "C"
     ORDER BY h.DocumentDate COLLATE "C", h.DayNo LIMIT 1;
    IF v_msg IS NOT NULL THEN
        RETURN E'\r\n' || v_msg;
    END IF;
    v_rows := ARRAY(SELECT d.DRecNo FROM Tbl_Clr_DetailDocument d
                      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                     WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
                       AND d.DIndexDocument IN (1004, 1005) AND d.RNDCostCenter = p_station
                       AND h.FiscalYear = p_start AND h.DocumentDate COLLATE "C" >= p_date COLLATE "C");
    IF cardinality(v_rows) = 0 THEN
        RETURN '';
    END IF;
    DELETE FROM Tbl_Clr_CardexObject x
     WHERE x.Company = p_company AND x.RefDRecNo = ANY (v_rows) AND x.RefPrice IS NULL
       AND coalesce(x.AdvertNo, 0) = 0;
    UPDATE Tbl_Clr_CardexObject x SET IsPrice = 0
     WHERE x.Company = p_company AND x.RefDRecNo = ANY (v_rows) AND x.RefPrice IS NOT NULL AND x.IsPrice = 1
       AND coalesce(x.AdvertNo, 0) = 0;
    -- Rows whose pricing went are confirmed again: the take-back of pricing's own move.
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    WITH s AS (
        UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 2
         WHERE d.Company = p_company AND d.DRecNo = ANY (v_rows) AND d.DIndexState > 2
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo)
        RETURNING d.RefRecNo)
    SELECT array_agg(DISTINCT s.RefRecNo) INTO v_heads FROM s;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    PERFORM Clr.SP_SetHeadState(p_company, p_user, p_start, v_heads);
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectProductPrice_Rollback(integer, integer, varchar, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_ObjectProductPrice_Rollback IS
    'Takes back one station''s product receipts of an item in a warehouse from a date. Called by Clr.SP_ObjectPrice_Rollback.';
