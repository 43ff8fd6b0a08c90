-- The rules of what a factor's conditions hold, checked after each statement that writes conditions, items
-- or tiers, for every writer, the installation's role included (the argument names the table):
-- - a condition has valid solar dates, a customer exactly when its factor is of relation 4, and overlaps no
--   other condition of its factor for the same things (Sal.Fun_ClauseOverlap);
-- - an item names what its factor's relation names (one item naming nothing for relation 1), goods or
--   services as the group's district allows, each an item or service of the company;
-- - a tier is whole (Sal.Fun_TierError), its gift an item or service of the company, and an amount factor's
--   tiers of one item do not overlap.
-- The factors are locked first, so two writers of one factor's conditions see each other's work.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_Clause_Check()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_error text;
BEGIN
    IF TG_ARGV[0] = 'head' THEN
        FOR r IN SELECT n.Company, n.RecNo, n.StartDate, n.EndDate, n.HRefCustomer, b.IndexRelation
                   FROM new_rows n JOIN Sal.Tbl_DefineBelong b ON b.RecNo = n.RefBelong AND b.Company + 0 = n.Company
                  ORDER BY n.Company, n.RefBelong, n.RecNo FOR NO KEY UPDATE OF b LOOP
            IF NOT dbo.Fun_Main_ValidSolarDate(r.StartDate) THEN
                RAISE EXCEPTION 'لطفا تاریخ شروع را وارد کنيد.' USING ERRCODE = 'check_violation';
            ELSIF NOT dbo.Fun_Main_ValidSolarDate(r.EndDate) THEN
                RAISE EXCEPTION 'لطفا تاریخ پایان را وارد کنيد.' USING ERRCODE = 'check_violation';
            ELSIF r.IndexRelation = 4 AND r.HRefCustomer IS NULL THEN
                RAISE EXCEPTION 'لطفا کد مشتری را وارد کنيد.' USING ERRCODE = 'check_violation';
            ELSIF r.IndexRelation <> 4 AND r.HRefCustomer IS NOT NULL THEN
                RAISE EXCEPTION 'مشتری تنها برای عامل مرتبط با مشتری و کالا یا خدمات تعیین می شود.'
                    USING ERRCODE = 'check_violation';
            END IF;
            v_error := Sal.Fun_ClauseOverlap(r.Company, r.RecNo);
            IF v_error IS NOT NULL THEN
                RAISE EXCEPTION '%', v_error USING ERRCODE = 'exclusion_violation';
            END IF;
        END LOOP;
    ELSIF TG_ARGV[0] = 'item' THEN
        FOR r IN SELECT n.*, b.IndexRelation, g.IndexDistrictSale
                   FROM new_rows n
                   JOIN LATERAL (SELECT * FROM Sal.Tbl_HeadClause h WHERE h.RecNo = n.RefRecNo OFFSET 0) h
                       ON h.Company = n.Company
                   JOIN Sal.Tbl_DefineBelong b ON b.RecNo = h.RefBelong AND b.Company + 0 = h.Company
                   JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineGroupBelong g WHERE g.RecNo = b.RefGroup OFFSET 0) g
                       ON g.Company = b.Company
                  ORDER BY n.Company, h.RefBelong, n.DRecNo FOR NO KEY UPDATE OF b LOOP
            IF r.IndexRelation = 1 AND num_nonnulls(r.RefObject, r.RefCustomer, r.RefDeliverySite, r.RefSaleCenter,
                                                    r.RefSaleMethod) > 0 THEN
                RAISE EXCEPTION 'شرط عامل مستقل قلمی ندارد.' USING ERRCODE = 'check_violation';
            ELSIF r.IndexRelation IN (2, 4) AND r.RefObject IS NULL THEN
                RAISE EXCEPTION '% را وارد کنید.',
                    CASE r.IndexDistrictSale WHEN 1 THEN 'کد کالا' WHEN 2 THEN 'کد خدمات' ELSE 'کد کالا/خدمات' END
                    USING ERRCODE = 'check_violation';
            ELSIF r.IndexRelation IN (2, 4) AND ((r.IndexDistrictSale = 1 AND r.KindOfService <> 1)
                                               OR (r.IndexDistrictSale = 2 AND r.KindOfService <> 2)) THEN
                RAISE EXCEPTION 'نوع محصول را مشخص کنید!' USING ERRCODE = 'check_violation';
            ELSIF r.RefObject IS NOT NULL AND NOT Sal.Fun_ProductExists(r.Company, r.RefObject, r.KindOfService) THEN
                RAISE EXCEPTION 'کالا یا خدمت انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
            ELSIF r.RefScruple IS NOT NULL
                  AND NOT Sal.Fun_ProductExists(r.Company, r.RefObject, r.KindOfService, r.RefScruple) THEN
                RAISE EXCEPTION 'واحد سنجش نامعتبر مي باشد.' USING ERRCODE = 'foreign_key_violation';
            ELSIF (r.IndexRelation = 3 AND r.RefCustomer IS NULL) OR (r.IndexRelation = 5 AND r.RefDeliverySite IS NULL)
                  OR (r.IndexRelation = 6 AND r.RefSaleCenter IS NULL)
                  OR (r.IndexRelation = 7 AND r.RefSaleMethod IS NULL) THEN
                RAISE EXCEPTION '% را وارد کنید.',
                    CASE r.IndexRelation WHEN 3 THEN 'کد مشتری' WHEN 5 THEN 'کد محل تحویل' WHEN 6 THEN 'کد مرکز فروش'
                                         ELSE 'کد نحوه فروش' END
                    USING ERRCODE = 'check_violation';
            END IF;
        END LOOP;
        FOR r IN SELECT DISTINCT n.Company, n.RefRecNo FROM new_rows n ORDER BY 1, 2 LOOP
            v_error := Sal.Fun_ClauseOverlap(r.Company, r.RefRecNo);
            IF v_error IS NOT NULL THEN
                RAISE EXCEPTION '%', v_error USING ERRCODE = 'exclusion_violation';
            END IF;
        END LOOP;
    ELSE
        FOR r IN SELECT n.*, h.IndexTypeBase, b.IndexValue, g.IndexEffectType
                   FROM new_rows n
                   JOIN LATERAL (SELECT * FROM Sal.Tbl_DetailClause i WHERE i.DRecNo = n.RefDRecNo OFFSET 0) i
                       ON i.Company = n.Company
                   JOIN LATERAL (SELECT * FROM Sal.Tbl_HeadClause h WHERE h.RecNo = i.RefRecNo OFFSET 0) h
                       ON h.Company = i.Company
                   JOIN Sal.Tbl_DefineBelong b ON b.RecNo = h.RefBelong AND b.Company + 0 = h.Company
                   JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineGroupBelong g WHERE g.RecNo = b.RefGroup OFFSET 0) g
                       ON g.Company = b.Company
                  ORDER BY n.Company, h.RefBelong, n.RecNo FOR NO KEY UPDATE OF b LOOP
            v_error := Sal.Fun_TierError(r.IndexEffectType = 1, r.IndexValue, r.IndexTypeBase, r.Low, r.High,
                                         r.EachBelong, r.Amount, r.KindOfService, r.RefCellar, r.RefObject);
            IF v_error IS NOT NULL THEN
                RAISE EXCEPTION '%', v_error USING ERRCODE = 'check_violation';
            END IF;
            IF r.RefObject IS NOT NULL AND NOT Sal.Fun_ProductExists(r.Company, r.RefObject, r.KindOfService) THEN
                RAISE EXCEPTION 'کالا یا خدمت انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
            ELSIF r.RefScruple IS NOT NULL
                  AND NOT Sal.Fun_ProductExists(r.Company, r.RefObject, r.KindOfService, r.RefScruple) THEN
                RAISE EXCEPTION 'واحد سنجش نامعتبر مي باشد.' USING ERRCODE = 'foreign_key_violation';
            END IF;
            -- Both bounds count: 1-10 and 10-20 overlap.
            IF r.IndexEffectType = 2 AND EXISTS (
                   SELECT 1 FROM Sal.Tbl_DetailStepwise t
                    WHERE t.Company = r.Company AND t.RefDRecNo = r.RefDRecNo AND t.RecNo <> r.RecNo
                      AND t.Low <= r.High AND t.High >= r.Low) THEN
                RAISE EXCEPTION 'بازه ورودی تداخل دارد.' USING ERRCODE = 'exclusion_violation';
            END IF;
        END LOOP;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_Clause_Check() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_HeadClause_Inserted AFTER INSERT ON Sal.Tbl_HeadClause
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_Clause_Check('head');
CREATE OR REPLACE TRIGGER Trg_Sal_HeadClause_Updated AFTER UPDATE ON Sal.Tbl_HeadClause
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_Clause_Check('head');
CREATE OR REPLACE TRIGGER Trg_Sal_DetailClause_Inserted AFTER INSERT ON Sal.Tbl_DetailClause
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_Clause_Check('item');
CREATE OR REPLACE TRIGGER Trg_Sal_DetailClause_Updated AFTER UPDATE ON Sal.Tbl_DetailClause
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_Clause_Check('item');
CREATE OR REPLACE TRIGGER Trg_Sal_DetailStepwise_Inserted AFTER INSERT ON Sal.Tbl_DetailStepwise
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_Clause_Check('tier');
CREATE OR REPLACE TRIGGER Trg_Sal_DetailStepwise_Updated AFTER UPDATE ON Sal.Tbl_DetailStepwise
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_Clause_Check('tier');

COMMENT ON FUNCTION Sal.Trg_Sal_Clause_Check IS
    'Trigger function of the statement triggers that check written conditions, items and tiers of sale factors.';
COMMENT ON TRIGGER Trg_Sal_HeadClause_Inserted ON Sal.Tbl_HeadClause IS
    'Dates, customer and overlap of new conditions (Sal.Trg_Sal_Clause_Check).';
COMMENT ON TRIGGER Trg_Sal_HeadClause_Updated ON Sal.Tbl_HeadClause IS
    'Dates, customer and overlap of changed conditions (Sal.Trg_Sal_Clause_Check).';
COMMENT ON TRIGGER Trg_Sal_DetailClause_Inserted ON Sal.Tbl_DetailClause IS
    'What new condition items name, and their overlap (Sal.Trg_Sal_Clause_Check).';
COMMENT ON TRIGGER Trg_Sal_DetailClause_Updated ON Sal.Tbl_DetailClause IS
    'What changed condition items name, and their overlap (Sal.Trg_Sal_Clause_Check).';
COMMENT ON TRIGGER Trg_Sal_DetailStepwise_Inserted ON Sal.Tbl_DetailStepwise IS
    'Values and ranges of new tiers (Sal.Trg_Sal_Clause_Check).';
COMMENT ON TRIGGER Trg_Sal_DetailStepwise_Updated ON Sal.Tbl_DetailStepwise IS
    'Values and ranges of changed tiers (Sal.Trg_Sal_Clause_Check).';
