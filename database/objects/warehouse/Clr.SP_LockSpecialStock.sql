-- The attribute stock a document save moves: per warehouse, item, place and attribute text, what the
-- document's stored rows took away and what its rows being saved (pg_temp.Tmp_Clr_Lines, in warehouse
-- p_cellar) add, with the first row of each. Every figure is locked here, in key order, before the rows are
-- written, so that two savers never wait for each other in a circle; the moves are returned for
-- Clr.SP_CheckSpecialStock at the save's end. Runs inside dbo.SP_Clr_SaveDocument.
CREATE OR REPLACE FUNCTION Clr.SP_LockSpecialStock(p_company integer, p_recno integer, p_kind integer, p_cellar integer)
RETURNS jsonb LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_moves jsonb;
BEGIN
    -- A new document without attribute texts moves none: asked first, as the statement below is planned
    -- again at every save for the stored rows it might read.
    IF p_recno <= 0 AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_Lines l WHERE btrim(l.SerialObject) <> '') THEN
        RETURN '[]';
    END IF;
    SELECT jsonb_agg(g ORDER BY g.RNCellar, g.RNObject, g.SerialObject, g.RNPhysical) INTO v_moves
      FROM (SELECT m.RNCellar, m.RNObject, m.SerialObject, m.RNPhysical, sum(m.Qty) AS Delta, min(m.Line) AS Line
              FROM (SELECT d.DRNCellar AS RNCellar, d.RNObject, btrim(d.SerialObject) AS SerialObject,
                           coalesce(d.RNPhysical, 0) AS RNPhysical,
                           -Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue AS Qty, NULL::integer AS Line
                      FROM Tbl_Clr_DetailDocument d
                     WHERE p_recno > 0 AND d.Company = p_company AND d.RefRecNo = p_recno AND d.RNObject IS NOT NULL
                       AND d.DRNCellar IS NOT NULL AND btrim(d.SerialObject) <> ''
                    UNION ALL
                    SELECT p_cellar, l.RNObject, btrim(l.SerialObject), coalesce(l.RNPhysical, 0),
                           Clr.Fun_KindDirection(p_kind) * l.PriValue, l.Line
                      FROM pg_temp.Tmp_Clr_Lines l
                     WHERE l.KindOfService <> 2 AND p_cellar IS NOT NULL AND btrim(l.SerialObject) <> '') m
             GROUP BY m.RNCellar, m.RNObject, m.SerialObject, m.RNPhysical
            HAVING sum(m.Qty) <> 0) g;
    IF v_moves IS NULL THEN
        RETURN '[]';
    END IF;
    INSERT INTO Clr.Tbl_SpecialStock AS s (Company, RNCellar, RNObject, SerialObject, RNPhysical, Qty)
    SELECT p_company, m.RNCellar, m.RNObject, m.SerialObject, m.RNPhysical, 0
      FROM jsonb_to_recordset(v_moves) AS m(RNCellar integer, RNObject integer, SerialObject varchar, RNPhysical integer)
     ORDER BY m.RNCellar, m.RNObject, m.SerialObject, m.RNPhysical
    ON CONFLICT (Company, RNCellar, RNObject, SerialObject, RNPhysical) DO UPDATE SET Qty = s.Qty;
    RETURN v_moves;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LockSpecialStock(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LockSpecialStock IS
    'Locks the attribute stock a document save moves and returns the moves. Called by dbo.SP_Clr_SaveDocument.';
