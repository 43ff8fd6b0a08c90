-- No value box reads itself: a sum's items and a note reference's base element, followed from the rows as
-- the statement left them, never lead back to the element they start from. The saving code refuses such a
-- cycle before it writes (formula::findCycle); this holds it for every other writer. Walked under an
-- advisory lock, so two writers cannot each close half of a cycle.
CREATE OR REPLACE FUNCTION dbo.Fun_Fin_ValueCycle() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_starts integer[];
BEGIN
    -- A new cycle runs through a row the statement wrote: the walk starts from those rows' elements only.
    IF TG_TABLE_NAME = 'fin_formsum' THEN
        SELECT array_agg(DISTINCT n.cSumResultID) INTO v_starts FROM new_rows n;
    ELSE
        SELECT array_agg(n.ComponentID) INTO v_starts FROM new_rows n WHERE n.DataKind = 'R';
    END IF;
    IF v_starts IS NULL THEN
        RETURN NULL;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Fin_ValueCycle'), 0);
    IF EXISTS (
        WITH RECURSIVE edges AS (
            SELECT s.cSumResultID AS Source, s.cItemID AS Target FROM Fin_FormSum s
            UNION ALL
            SELECT c.ComponentID, c.Refrence_cID_Radix FROM Fin_Components c
             WHERE c.DataKind = 'R' AND c.Refrence_cID_Radix IS NOT NULL),
        walk (Start, Node) AS (
            SELECT e.Source, e.Target FROM edges e WHERE e.Source = ANY (v_starts)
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
CREATE TRIGGER Trg_Fin_ValueCycle_Sum AFTER INSERT ON dbo.Fin_FormSum
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Fin_ValueCycle();
DROP TRIGGER IF EXISTS Trg_Fin_ValueCycle_SumUpdate ON dbo.Fin_FormSum;
CREATE TRIGGER Trg_Fin_ValueCycle_SumUpdate AFTER UPDATE ON dbo.Fin_FormSum
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Fin_ValueCycle();
DROP TRIGGER IF EXISTS Trg_Fin_ValueCycle_Reference ON dbo.Fin_Components;
CREATE TRIGGER Trg_Fin_ValueCycle_Reference AFTER INSERT ON dbo.Fin_Components
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Fin_ValueCycle();
DROP TRIGGER IF EXISTS Trg_Fin_ValueCycle_ReferenceUpdate ON dbo.Fin_Components;
CREATE TRIGGER Trg_Fin_ValueCycle_ReferenceUpdate AFTER UPDATE ON dbo.Fin_Components
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Fin_ValueCycle();

COMMENT ON FUNCTION dbo.Fun_Fin_ValueCycle IS
    'Refuses sum items and note references that make a value box read itself. Trigger of Fin_FormSum and Fin_Components.';
COMMENT ON TRIGGER Trg_Fin_ValueCycle_Sum ON dbo.Fin_FormSum IS 'Refuses new sum items that close a cycle.';
COMMENT ON TRIGGER Trg_Fin_ValueCycle_SumUpdate ON dbo.Fin_FormSum IS 'Refuses changed sum items that close a cycle.';
COMMENT ON TRIGGER Trg_Fin_ValueCycle_Reference ON dbo.Fin_Components IS
    'Refuses new note references that close a cycle.';
COMMENT ON TRIGGER Trg_Fin_ValueCycle_ReferenceUpdate ON dbo.Fin_Components IS
    'Refuses changed note references that close a cycle.';
