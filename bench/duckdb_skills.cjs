// The per-skill table of `mixdrill-progress --skills` as one DuckDB query
// over the same per-problem log, on one thread: each learner's first
// answers per skill (review answers and second tries left out), and how
// many were right. The yardstick the summary's speed is measured against.
//
// Usage: node duckdb_skills.cjs MODULES_DIR LOG
// MODULES_DIR is the folder that `npm install @duckdb/node-api` filled.
"use strict";

const path = require("path");

async function main() {
    const [modules, log] = process.argv.slice(2);
    const { DuckDBInstance } = require(
        require.resolve("@duckdb/node-api", { paths: [path.resolve(modules)] }));
    const instance = await DuckDBInstance.create(":memory:", { threads: "1" });
    const connection = await instance.connect();
    const quoted = "'" + path.resolve(log).replaceAll("'", "''") + "'";
    const reader = await connection.runAndReadAll(`
        SELECT learner, skill, count(*) AS answers,
               count(*) FILTER (WHERE verdict = 'right') AS "right"
        FROM (SELECT learner, verdict, unnest(skills) AS skill
              FROM read_json(${quoted}, format = 'newline_delimited',
                             columns = {learner: 'VARCHAR', verdict: 'VARCHAR',
                                        skills: 'VARCHAR[]', review: 'BOOLEAN',
                                        second_try: 'BOOLEAN'})
              WHERE NOT coalesce(review, false) AND NOT coalesce(second_try, false))
        GROUP BY learner, skill
        ORDER BY learner, "right" * 1.0 / answers, skill`);
    const rows = reader.getRows();
    let out = "";
    for (const [learner, skill, answers, right] of rows) {
        out += `${learner}\t${skill}\t${answers}\t${right}\n`;
    }
    process.stdout.write(out);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
