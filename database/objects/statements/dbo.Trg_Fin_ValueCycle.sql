-- No value box reads itself: a sum's items and a note reference's base element, followed from the rows as
-- the statement left them, never lead back to the element they start from. The saving code refuses such a
-- cycle before it writes (formula::findCycle); this holds it for every other writer. Walked under an
-- advisory lock, so two writers cannot each close half of a cycle.
CREATE OR REPLACE FUNCTION dbo.Fun_Fin_ValueCycle() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Fin_ValueCycle'), 0);
    IF EXISTS (
        WITH RECURSIVE edges AS (
            SELECT s.cSumResultID AS Source, s.cItemID AS Target FROM Fin_FormSum s
            UNION ALL
            SELECT c.ComponentID, c.Refrence_cID_Radix FROM Fin_Components c
             WHERE c.DataKind = 'R' AND c.Refrence_cID_Radix IS NOT NULL),
        walk (Start, Node) AS (
            SELECT e.Source, e.Target FROM edges e
            UNION
            SELECT w.Start, e.Target FROM walk w JOIN edges e ON e.Source = w.Node WHERE w.Node <> w.Start)
        SELECT 1 FROM walk WHERE Node = Start)
    THEN
        RAISE EXCEPTION 'این فرمول به خودش ارجاع می دهد' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fin_ValueCycle() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Fin_ValueCycle_Sum ON dbo.Fin_FormSum;
CREATE TRIGGER Trg_Fin_ValueCycle_Sum AFTER INSERT OR UPDATE ON dbo.Fin_FormSum
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Fin_ValueCycle();
DROP TRIGGER IF EXISTS Trg_Fin_ValueCycle_Reference ON dbo.Fin_Components;
CREATE TRIGGER Trg_Fin_ValueCycle_Reference AFTER INSERT OR UPDATE OF Refrence_cID_Radix, DataKind
    ON dbo.Fin_Components FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Fin_ValueCycle();

COMMENT ON FUNCTION dbo.Fun_Fin_ValueCycle IS
    'Refuses sum items and note references that make a value box read itself. Trigger of Fin_FormSum and Fin_Components.';
COMMENT ON TRIGGER Trg_Fin_ValueCycle_Sum ON dbo.Fin_FormSum IS 'Refuses sum items that close a cycle.';
COMMENT ON TRIGGER Trg_Fin_ValueCycle_Reference ON dbo.Fin_Components IS
    'Refuses note references that close a cycle.';
