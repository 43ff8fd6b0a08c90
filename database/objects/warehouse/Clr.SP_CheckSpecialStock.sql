-- The end of a document save's attribute stock: a figure the save took from (p_moves, from
-- Clr.SP_LockSpecialStock) that is now below zero, of an item whose group keeps stock per attribute, refuses
-- the save on the row that took it (SQLSTATE TL001, the row as DETAIL, code 107 as HINT).
CREATE OR REPLACE FUNCTION Clr.SP_CheckSpecialStock(p_company integer, p_moves jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    SELECT m.Line, m.RNCellar, m.RNObject, m.SerialObject, s.Qty INTO v_bad
      FROM jsonb_to_recordset(p_moves) AS m(RNCellar integer, RNObject integer, SerialObject varchar,
                                            RNPhysical integer, Delta numeric, Line integer)
      JOIN Clr.Tbl_SpecialStock s ON s.Company = p_company AND s.RNCellar = m.RNCellar AND s.RNObject = m.RNObject
                                 AND s.SerialObject = m.SerialObject AND s.RNPhysical = m.RNPhysical
     WHERE m.Delta < 0 AND s.Qty < 0 AND Clr.Fun_SpecialStockKept(p_company, m.RNObject)
     ORDER BY m.Line NULLS LAST LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF v_bad.Line IS NOT NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', HINT = '107', DETAIL = v_bad.Line::text,
            MESSAGE = Clr.Fun_SpecialStockMessage(p_company, v_bad.RNCellar, v_bad.RNObject, v_bad.SerialObject, v_bad.Qty);
    END IF;
    RAISE EXCEPTION '%', Clr.Fun_SpecialStockMessage(p_company, v_bad.RNCellar, v_bad.RNObject, v_bad.SerialObject,
                                                      v_bad.Qty) USING ERRCODE = 'check_violation';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckSpecialStock(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_CheckSpecialStock IS
    'Refuses a document save that left an attribute stock below zero. Called by dbo.SP_Clr_SaveDocument.';
