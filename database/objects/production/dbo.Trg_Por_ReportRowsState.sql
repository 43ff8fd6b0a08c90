-- The rows of a confirmed daily report, or of one that warehouse documents stand on, stay as they are, for
-- every writer: checked once a statement over the rows it touched (products, consumption, activities,
-- people, stoppages), by the report each row belongs to. Consumption and activity rows name their product
-- row, which is read by its key, one probe a row, whatever the planner knows of the tables. One statement
-- serves every table and operation: it reads the transition tables the operation has (an insert's new rows,
-- a delete's old ones, an update's both). The report's own save, which writes only the rows of the report it
-- has checked open, passes them (rule 'Por.ReportRows').
CREATE OR REPLACE FUNCTION dbo.Trg_Por_ReportRowsState() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_product boolean := TG_TABLE_NAME IN ('tbl_por_wasterobject', 'tbl_por_projectobject');
    v_keys jsonb;
BEGIN
    IF Main.Fun_RuleSwitchedOff('Por.ReportRows') THEN
        RETURN NULL;
    END IF;
    EXECUTE format(
        'SELECT jsonb_agg(DISTINCT jsonb_build_array(k.Company, k.RefRecNo))
           FROM (SELECT Company, %1$I AS Parent FROM %2$I UNION SELECT Company, %1$I FROM %3$I) t
           CROSS JOIN LATERAL (SELECT t.Company, t.Parent WHERE NOT $1
                               UNION ALL
                               SELECT p.Company, p.RefRecNo FROM Tbl_Por_ProductionObject p
                                WHERE $1 AND p.DRecNo = t.Parent AND p.Company = t.Company) k (Company, RefRecNo)',
        CASE WHEN v_product THEN 'refdrecno' ELSE 'refrecno' END,
        CASE WHEN TG_OP = 'DELETE' THEN 'old_rows' ELSE 'new_rows' END,
        CASE WHEN TG_OP = 'INSERT' THEN 'new_rows' ELSE 'old_rows' END)
      INTO v_keys USING v_product;
    PERFORM dbo.Fun_Por_RequireReportsOpen(v_keys);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_ReportRowsState() FROM PUBLIC;
COMMENT ON FUNCTION dbo.Trg_Por_ReportRowsState IS
    'Keeps the rows of confirmed or documented daily reports as they are. Statement trigger of the report''s row tables.';

-- The same three statement triggers on each of the report's row tables.
DO $$
DECLARE
    v_table text;
    v_op record;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['tbl_por_productionobject', 'tbl_por_wasterobject', 'tbl_por_projectobject',
                                   'tbl_por_personelobject', 'tbl_por_stoptime'] LOOP
        FOR v_op IN SELECT * FROM (VALUES
            ('trg_por_reportrowsinsert', 'inserts to',
             'CREATE TRIGGER %I AFTER INSERT ON dbo.%I REFERENCING NEW TABLE AS new_rows '
             'FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState()'),
            ('trg_por_reportrowsupdate', 'changes to',
             'CREATE TRIGGER %I AFTER UPDATE ON dbo.%I REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows '
             'FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState()'),
            ('trg_por_reportrowsdelete', 'deletes to',
             'CREATE TRIGGER %I AFTER DELETE ON dbo.%I REFERENCING OLD TABLE AS old_rows '
             'FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState()'))
            o (Name, Refused, Creation) LOOP
            EXECUTE format('DROP TRIGGER IF EXISTS %I ON dbo.%I', v_op.Name, v_table);
            EXECUTE format(v_op.Creation, v_op.Name, v_table);
            EXECUTE format('COMMENT ON TRIGGER %I ON dbo.%I IS %L', v_op.Name, v_table,
                           'Refuses ' || v_op.Refused || ' the rows of a confirmed daily report.');
        END LOOP;
    END LOOP;
END $$;
