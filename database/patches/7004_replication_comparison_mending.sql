-- Mending what the data comparison finds: another server's rows of a table made the same as this server's.
SELECT Main.SP_AddRights('[[4041, 4038, "يکسان سازي", 4]]');
