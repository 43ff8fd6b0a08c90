-- Rewrites a company's kept stock from its documents (a repair; the installation role only). Returns how
-- many figures changed.
CREATE OR REPLACE FUNCTION Clr.SP_RecomputeStock(p_company integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_changed integer;
BEGIN
    LOCK TABLE Clr.Tbl_Stock IN SHARE ROW EXCLUSIVE MODE;
    WITH fresh AS (SELECT * FROM Clr.Fun_RecomputeStock(p_company) WHERE Qty <> 0),
    gone AS (
        DELETE FROM Clr.Tbl_Stock s
         WHERE s.Company = p_company
           AND NOT EXISTS (SELECT 1 FROM fresh f WHERE f.RNCellar = s.RNCellar AND f.RNObject = s.RNObject
                                                  AND f.RNPhysical = s.RNPhysical)
           AND s.Qty <> 0
        RETURNING 1),
    put AS (
        INSERT INTO Clr.Tbl_Stock AS s (Company, RNCellar, RNObject, RNPhysical, Qty)
        SELECT p_company, f.RNCellar, f.RNObject, f.RNPhysical, f.Qty FROM fresh f
        ON CONFLICT (Company, RNCellar, RNObject, RNPhysical) DO UPDATE SET Qty = EXCLUDED.Qty
         WHERE s.Qty IS DISTINCT FROM EXCLUDED.Qty
        RETURNING 1)
    SELECT (SELECT count(*) FROM gone) + (SELECT count(*) FROM put) INTO v_changed;
    RETURN v_changed;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RecomputeStock(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RecomputeStock IS
    'Rewrites a company''s kept on-hand stock from its warehouse documents; returns how many figures changed. Run by the installation role as a repair.';
