-- A special's formula may not lead back to the special through the formulas of its operands, whoever writes
-- it. Saves of formulas of one company take turns (a transaction-long lock), so two users closing a circle
-- from both ends at once cannot both pass. Only the operand references ("@SP" and a key) are read here; the
-- formula itself is never evaluated by the server.
CREATE OR REPLACE FUNCTION Clr.Trg_NewDefineSpecial_Formula()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_path integer[];
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.SpecialFormul IS NOT DISTINCT FROM OLD.SpecialFormul THEN
        RETURN NEW;
    END IF;
    IF NEW.SpecialFormul !~ '@SP[0-9]' THEN
        RETURN NEW;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Clr.Tbl_NewDefineSpecial.SpecialFormul'), NEW.Company);
    WITH RECURSIVE refs(RecNo, Uses) AS (
        SELECT s.RecNo, m[1]::integer
          FROM Clr.Tbl_NewDefineSpecial s, regexp_matches(s.SpecialFormul, '@SP([0-9]+)', 'g') m
         WHERE s.Company = NEW.Company AND s.RecNo <> NEW.RecNo
        UNION ALL
        SELECT NEW.RecNo, m[1]::integer FROM regexp_matches(NEW.SpecialFormul, '@SP([0-9]+)', 'g') m),
    walk(RecNo, Path) AS (
        SELECT r.Uses, ARRAY[NEW.RecNo, r.Uses] FROM refs r WHERE r.RecNo = NEW.RecNo
        UNION
        SELECT r.Uses, w.Path || r.Uses FROM walk w JOIN refs r ON r.RecNo = w.RecNo
         WHERE w.RecNo <> NEW.RecNo AND r.Uses <> ALL (w.Path[2:]))
    SELECT w.Path INTO v_path FROM walk w WHERE w.RecNo = NEW.RecNo ORDER BY array_length(w.Path, 1) LIMIT 1;
    IF v_path IS NOT NULL THEN
        RAISE EXCEPTION '%', 'فرمول ویژگی «' || NEW.SpecialName || '» به خود آن باز می گردد: '
            || (SELECT string_agg(CASE WHEN p.RecNo = NEW.RecNo THEN NEW.SpecialName
                                       ELSE coalesce(s.SpecialName, '@SP' || p.RecNo) END, ' ← ' ORDER BY p.n)
                  FROM unnest(v_path) WITH ORDINALITY p(RecNo, n)
                  LEFT JOIN LATERAL (SELECT * FROM Clr.Tbl_NewDefineSpecial s WHERE s.RecNo = p.RecNo OFFSET 0) s
                      ON s.Company = NEW.Company
                                                      AND p.RecNo <> NEW.RecNo)
            USING ERRCODE = 'check_violation', HINT = 'clr_formula_cycle';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_NewDefineSpecial_Formula BEFORE INSERT OR UPDATE OF SpecialFormul
    ON Clr.Tbl_NewDefineSpecial FOR EACH ROW EXECUTE FUNCTION Clr.Trg_NewDefineSpecial_Formula();

COMMENT ON FUNCTION Clr.Trg_NewDefineSpecial_Formula IS
    'Refuses a special''s formula whose operands lead back to the special. Trigger function of Trg_NewDefineSpecial_Formula.';
COMMENT ON TRIGGER Trg_NewDefineSpecial_Formula ON Clr.Tbl_NewDefineSpecial IS
    'Refuses formulas that close a circle (Clr.Trg_NewDefineSpecial_Formula).';
