-- An inventory kind of a sale form names a user's form and an inventory kind of the row's company, and a
-- form that names a warehouse keeps at least one kind. The form's CodeKind follows its kinds (their codes
-- in code order), whoever writes them. For every writer; a definer, so that the form's CodeKind is written
-- for a user who may change the form's structure (3074, which the kinds' writes need as well).
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DetailForm_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_form record;
BEGIN
    IF TG_OP <> 'DELETE' THEN
        IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineForm f WHERE f.RecNo = NEW.RefRecNo OFFSET 0) f
            WHERE f.Company = NEW.Company
                          AND f.IndexKind BETWEEN 3000 AND 3499) THEN
            RAISE EXCEPTION 'فرم انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineCellarKind c
                                              WHERE c.RecNo = NEW.RefCellarKind OFFSET 0) c
                        WHERE c.Company = NEW.Company) THEN
            RAISE EXCEPTION 'نوع موجودی نامعتبر مي باشد.' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF TG_OP <> 'INSERT'
       AND EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineForm f WHERE f.RecNo = OLD.RefRecNo OFFSET 0) f
           WHERE f.Company = OLD.Company
                      AND f.Cellar = 1)
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailForm d WHERE d.Company = OLD.Company AND d.RefRecNo = OLD.RefRecNo)
    THEN
        RAISE EXCEPTION 'در ساختار فرم تیک انبار خورده است ولی انباری انتخاب نشده است' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_form IN SELECT DISTINCT r.Company, r.RefRecNo
                    FROM (SELECT OLD.Company, OLD.RefRecNo WHERE TG_OP <> 'INSERT'
                          UNION ALL SELECT NEW.Company, NEW.RefRecNo WHERE TG_OP <> 'DELETE') r(Company, RefRecNo)
    LOOP
        UPDATE Sal.Tbl_DefineForm f
           SET CodeKind = (SELECT string_agg(c.CodeKind, ',' ORDER BY c.CodeKind, c.RecNo)
                             FROM Sal.Tbl_DetailForm d
                             JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineCellarKind c
                                                   WHERE c.RecNo = d.RefCellarKind OFFSET 0) c
                                 ON c.Company = d.Company
                            WHERE d.Company = f.Company AND d.RefRecNo = f.RecNo)
         WHERE f.RecNo = v_form.RefRecNo AND f.Company + 0 = v_form.Company;
    END LOOP;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DetailForm_Rules
    AFTER INSERT OR UPDATE OR DELETE ON Sal.Tbl_DetailForm
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DetailForm_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DetailForm_Rules IS
    'Trigger function of Trg_Sal_DetailForm_Rules.';
COMMENT ON TRIGGER Trg_Sal_DetailForm_Rules ON Sal.Tbl_DetailForm IS
    'A kind row names a user form and a kind of its company; a form with a warehouse keeps a kind.';
