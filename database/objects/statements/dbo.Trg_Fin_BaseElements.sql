-- What a statement element may hold, for every writer. A title and a line have no value: no kind, constant,
-- decimal, reference, base flag, formula lines, sum items or level, and no sum reads them. A note reference
-- reads only a base element (a value box flagged "مبنا باشد") of another page of the same booklet and of its
-- own year kind; an element that others read keeps its base flag, its year kind and a page apart from its
-- readers. The element read is locked in share mode by the reader's check and its own change waits for the
-- readers' transactions, so two sessions cannot each make half of a broken pair.
CREATE OR REPLACE FUNCTION dbo.Fun_Fin_BaseElementsCheck() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base record;
    v_reader record;
    v_valueChanged boolean := TG_OP = 'INSERT'
        OR NEW.cClassName IS DISTINCT FROM OLD.cClassName OR NEW.DataKind IS DISTINCT FROM OLD.DataKind
        OR NEW.cConstValue IS DISTINCT FROM OLD.cConstValue OR NEW.cPercentValue IS DISTINCT FROM OLD.cPercentValue
        OR NEW.Refrence_cID_Radix IS DISTINCT FROM OLD.Refrence_cID_Radix OR NEW.IsRadix IS DISTINCT FROM OLD.IsRadix;
BEGIN
    IF NEW.cClassName <> 'THPanel' AND v_valueChanged THEN
        IF COALESCE(btrim(NEW.DataKind), '') <> '' OR COALESCE(NEW.cConstValue, 0) <> 0
           OR NEW.cPercentValue IS NOT NULL OR NEW.Refrence_cID_Radix IS NOT NULL OR NEW.IsRadix <> 0
           OR (TG_OP = 'UPDATE' AND (
                   EXISTS (SELECT 1 FROM Fin_Calculation l WHERE l.ComponentID = NEW.ComponentID)
                   OR EXISTS (SELECT 1 FROM Fin_FormSum s WHERE NEW.ComponentID IN (s.cSumResultID, s.cItemID))
                   OR EXISTS (SELECT 1 FROM Fin_CompRelation r WHERE r.cParent_ID = NEW.ComponentID))) THEN
            RAISE EXCEPTION 'عنوان و خط مقداری نمی گیرند' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- The reader's side: the element read.
    IF NEW.Refrence_cID_Radix IS NOT NULL AND (TG_OP = 'INSERT'
           OR NEW.Refrence_cID_Radix IS DISTINCT FROM OLD.Refrence_cID_Radix OR NEW.PageID <> OLD.PageID
           OR NEW.IsCompareYear <> OLD.IsCompareYear) THEN
        SELECT c.cClassName, c.IsRadix, c.IsCompareYear, c.PageID, p.ReportID INTO v_base
          FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = c.PageID
         WHERE c.ComponentID = NEW.Refrence_cID_Radix
           FOR SHARE OF c;
        IF NOT FOUND OR v_base.cClassName <> 'THPanel' OR v_base.IsRadix <> 1 THEN
            RAISE EXCEPTION 'یادداشت فقط از فرمول مبنا خوانده می شود' USING ERRCODE = 'check_violation';
        END IF;
        IF v_base.PageID = NEW.PageID
           OR v_base.ReportID IS DISTINCT FROM (SELECT p.ReportID FROM Fin_Pages p WHERE p.PageID = NEW.PageID) THEN
            RAISE EXCEPTION 'یادداشت از فرمول مبنای صفحه دیگری از همین گزارش خوانده می شود'
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_base.IsCompareYear <> NEW.IsCompareYear THEN
            RAISE EXCEPTION 'سال فرمول مبنا با سال این فرمول یکی نیست' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- The side of the element read: what its readers rely on stays.
    IF TG_OP = 'UPDATE' AND (NEW.IsRadix <> OLD.IsRadix OR NEW.IsCompareYear <> OLD.IsCompareYear
                             OR NEW.PageID <> OLD.PageID OR NEW.cClassName <> OLD.cClassName) THEN
        SELECT r.PageID, p.PageName INTO v_reader
          FROM Fin_Components r JOIN Fin_Pages p ON p.PageID = r.PageID
         WHERE r.Refrence_cID_Radix = NEW.ComponentID AND r.ComponentID <> NEW.ComponentID
         ORDER BY r.ComponentID LIMIT 1;
        IF FOUND THEN
            IF NEW.IsRadix <> 1 OR NEW.cClassName <> 'THPanel' THEN
                RAISE EXCEPTION 'شما نمی توانید این فرمول را از مبنا خارج نمایید' USING ERRCODE = 'check_violation';
            END IF;
            IF NEW.IsCompareYear <> OLD.IsCompareYear THEN
                RAISE EXCEPTION 'بدلیل یادداشت بودن در گزارش % قابل تغییر سال مالی نمی باشد ', v_reader.PageName
                    USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM Fin_Components r WHERE r.Refrence_cID_Radix = NEW.ComponentID
                          AND r.PageID = NEW.PageID AND r.ComponentID <> NEW.ComponentID) THEN
                RAISE EXCEPTION 'یادداشت از فرمول مبنای صفحه دیگری از همین گزارش خوانده می شود'
                    USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fin_BaseElementsCheck() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Fin_BaseElements ON dbo.Fin_Components;
CREATE TRIGGER Trg_Fin_BaseElements BEFORE INSERT OR UPDATE ON dbo.Fin_Components
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Fin_BaseElementsCheck();

-- The definition rows of a value: their element is a value box, and so is a sum's item.
CREATE OR REPLACE FUNCTION dbo.Fun_Fin_ValueRowsCheck() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_elements integer[];
BEGIN
    -- Each branch names only its own table's columns: a record field is looked up when it is reached.
    IF TG_TABLE_NAME = 'fin_formsum' THEN
        v_elements := ARRAY[NEW.cSumResultID, NEW.cItemID];
    ELSIF TG_TABLE_NAME = 'fin_calculation' THEN
        v_elements := ARRAY[NEW.ComponentID];
    ELSE
        v_elements := ARRAY[NEW.cParent_ID];
    END IF;
    IF EXISTS (SELECT 1 FROM Fin_Components c WHERE c.ComponentID = ANY (v_elements) AND c.cClassName <> 'THPanel') THEN
        RAISE EXCEPTION 'عنوان و خط مقداری نمی گیرند' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fin_ValueRowsCheck() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Fin_ValueRows ON dbo.Fin_FormSum;
CREATE TRIGGER Trg_Fin_ValueRows BEFORE INSERT OR UPDATE ON dbo.Fin_FormSum
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Fin_ValueRowsCheck();
DROP TRIGGER IF EXISTS Trg_Fin_ValueRows ON dbo.Fin_Calculation;
CREATE TRIGGER Trg_Fin_ValueRows BEFORE INSERT OR UPDATE ON dbo.Fin_Calculation
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Fin_ValueRowsCheck();
DROP TRIGGER IF EXISTS Trg_Fin_ValueRows ON dbo.Fin_CompRelation;
CREATE TRIGGER Trg_Fin_ValueRows BEFORE INSERT OR UPDATE ON dbo.Fin_CompRelation
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Fin_ValueRowsCheck();

COMMENT ON FUNCTION dbo.Fun_Fin_BaseElementsCheck IS
    'Refuses a value on a title or line, a note reference to anything but a base element of another page of the booklet and year kind, and a base element losing what its readers rely on. Trigger of Fin_Components.';
COMMENT ON TRIGGER Trg_Fin_BaseElements ON dbo.Fin_Components IS 'Titles without values; note references and base elements.';
COMMENT ON FUNCTION dbo.Fun_Fin_ValueRowsCheck IS
    'Refuses formula lines, sum items and levels of a title or line. Trigger of Fin_FormSum, Fin_Calculation and Fin_CompRelation.';
COMMENT ON TRIGGER Trg_Fin_ValueRows ON dbo.Fin_FormSum IS 'A sum and its items are value boxes.';
COMMENT ON TRIGGER Trg_Fin_ValueRows ON dbo.Fin_Calculation IS 'Formula lines belong to a value box.';
COMMENT ON TRIGGER Trg_Fin_ValueRows ON dbo.Fin_CompRelation IS 'A level belongs to a value box.';
